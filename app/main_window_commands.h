// The main window's own commands: program entry, start-up, File menu, caption.
#pragma once

#include <string>
#include <vector>

#include "window/dialogs.h"
#include "window/workspace.h"

namespace korvante {

// The words after the program's name joined by single blanks and trimmed: the start-up
// file when it names something that exists, else "".
std::string StartupFileFromArguments(const std::vector<std::string>& words);

// Prepares a workspace for a run of the window with the given start-up file.
void CreateMainWindow(Workspace& ws, const std::string& startupFile);

// The start-up sequence, run once on the window's first activation.
void FormActivate(Workspace& ws, Dialogs& dialogs);

void FileMenuClick(Workspace& ws);
void FileClearClick(Workspace& ws);

}  // namespace korvante
