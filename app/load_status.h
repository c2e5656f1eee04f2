// The status line of a load: what the window tells in its status bar after a source was
// loaded, so that a load that shows nothing does not pass without a word.
#pragma once

#include <string>
#include <vector>

#include "saving/batch_automation.h"
#include "window/workspace.h"

namespace korvante {

// After a load of CurrentFileName: "NAME is a SYSTRANS file", "NAME is not a numbered
// Natural source", or "NAME: 2 referenced statements, 3 references"; followed by
// "; 1 line without a line number was left out" when the load dropped lines. NAME is the
// file's name without its folder.
std::string LoadStatus(const Workspace& ws);

// LoadStatus of the start-up file; when the settings asked to convert and save it
// unattended but it could not be shown, it says that nothing was converted or saved.
std::string StartupStatus(const Workspace& ws);

// The end of File > Automate: "Automate: 2 of 3 files converted and written; 1 file was
// not a numbered Natural source and was not written; lines without a line number were
// left out of a.txt".
std::string BatchStatus(const BatchResult& result);

// The window's title: the file worked on, the place of the mark of unsaved changes, and
// the caption, "source.txt[*] - Convert Numeric Line References to Labels."; the caption
// alone while no file is loaded.
std::string WindowTitle(const Workspace& ws);

}  // namespace korvante
