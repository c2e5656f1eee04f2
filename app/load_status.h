// The status line of a load: what the window tells in its status bar after a source was
// loaded, so that a load that shows nothing does not pass without a word.
#pragma once

#include <string>
#include <vector>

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

// After a Split or Split All of CurrentFileName that renumbered lines, when some still
// hold a number in parentheses that reads as a reference: "NAME: lines 0120,0340 still
// hold numbers in parentheses that read like line references; the lines were
// renumbered"; "" for no lines.
std::string SplitStatus(const Workspace& ws, const std::vector<std::string>& numbersLeft);

// The end of File > Automate over count files, of which converted were numbered sources,
// converted and written: "Automate: 2 of 3 files converted and written; 1 file was not
// a numbered Natural source and was not written".
std::string BatchStatus(int count, int converted);

}  // namespace korvante
