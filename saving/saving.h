// Saving the source view's text, and releasing the working data when the window closes.
#pragma once

#include <optional>
#include <string>

#include "window/dialogs.h"
#include "window/workspace.h"

namespace korvante {

// Save: writes the source view's text over CurrentFileName. After the write, single-file
// mode asks the window to close; otherwise Load is offered again. A failed write raises
// FileError and changes nothing.
void SaveButtonClick(Workspace& ws, Dialogs& dialogs);

// Save As: writes the source view's text to a chosen file (".Txt" added to a name
// without extension). CurrentFileName and every control stay as they are. Gives the path
// written, or nothing when nothing was.
std::optional<std::string> FileSaveAsClick(Workspace& ws, Dialogs& dialogs);

// What Save and Save As say, and write nothing, while no source is shown: the empty
// view would replace a file with nothing.
inline constexpr const char* kNothingToSaveMessage = "No source is shown, so nothing was saved.";

// The window's close: releases the source, the labels, the templates and the grid.
void FormClose(Workspace& ws);

}  // namespace korvante
