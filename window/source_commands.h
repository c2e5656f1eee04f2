// The window's loads: the Load command, the load of a given path, and the "nothing
// shown" state every load starts from.
#pragma once

#include <string>
#include <string_view>

#include "window/dialogs.h"
#include "window/workspace.h"

namespace korvante {

// The load of a given path, without dialog. Its first step puts the workspace in the
// "nothing shown" state (ShowNothing), so a load that fails leaves nothing to save.
// FileError when it cannot be read.
void LoadSourceFile(Workspace& ws, Dialogs& dialogs, const std::string& path);

// The same load of a file's bytes already read; a SYSTRANS file is refused with a message.
void LoadSourceBytes(Workspace& ws, Dialogs& dialogs, std::string_view bytes);

// The Load command: asks for a file, loads it, and switches to the source-loaded state.
// A file that cannot be read changes nothing, CurrentFileName included.
void LoadButtonClick(Workspace& ws, Dialogs& dialogs);
// The Load command's load of a path already chosen (also a file dropped on the window):
// a file that cannot be read changes nothing; CurrentFileName becomes path once it is read.
void LoadChosenFile(Workspace& ws, Dialogs& dialogs, const std::string& path);

// Empties the view and SourceLines, clears the flags and the undo history and withdraws
// Save and Save As, so that no command can write the emptied view over a file.
void ShowNothing(Workspace& ws);

}  // namespace korvante
