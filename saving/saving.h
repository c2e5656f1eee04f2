// Saving the source view's text, and releasing the working data when the window closes.
#pragma once

#include <optional>
#include <string>

#include "window/dialogs.h"
#include "window/workspace.h"

namespace korvante {

// Save: writes the source view's text over CurrentFileName. After the write, single-file
// mode asks the window to close; otherwise Load is offered again. A failed write raises
// FileError and changes nothing. A file that another program changed after it was
// loaded (or saved) is written over only when the user agrees; otherwise nothing changes.
void SaveButtonClick(Workspace& ws, Dialogs& dialogs);

// Writes the source view's text over CurrentFileName, as Save does before what follows
// the write. When another program changed the file after it was loaded (or last
// written), it asks first: false, with nothing written, when the user keeps that file.
bool WriteOverLoadedFile(Workspace& ws, Dialogs& dialogs);

// What Save asks, captioned "Save", before it writes over a file changed meanwhile.
inline std::string ChangedSinceLoadQuestion(const std::string& path) {
  return path + " was changed or removed by another program after it was loaded.\n\n"
         "Save the text shown here all the same? What the other program wrote is then lost.";
}

// Save As: writes the source view's text to a chosen file (".Txt" added to a name
// without extension). CurrentFileName and every control stay as they are. Gives the path
// written, or nothing when nothing was.
std::optional<std::string> FileSaveAsClick(Workspace& ws, Dialogs& dialogs);

// What Save and Save As say, and write nothing, while no source is shown: the empty
// view would replace a file with nothing.
inline constexpr const char* kNothingToSaveMessage = "No source is shown, so nothing was saved.";

// Before a command throws the conversions shown away (closing the window, Load, Clear,
// File > Automate, named by command): when they changed since the load or the last save,
// asks whether to save them first. True when the command may go on: nothing was unsaved,
// or the user saved or discarded it; false when he cancelled or the save wrote nothing.
bool MayDiscardChanges(Workspace& ws, Dialogs& dialogs, const std::string& command);

// The question it asks.
inline std::string UnsavedChangesQuestion(const std::string& name) {
  return "The conversions in " + name + " have not been saved.\n\n"
         "Do you want to save them or discard them?";
}

// The window's close: releases the source, the labels, the templates and the grid.
void FormClose(Workspace& ws);

}  // namespace korvante
