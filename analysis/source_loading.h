// Loading a numbered source: read, drop unnumbered lines, collect labels, show, scan.
#pragma once

#include <string>
#include <string_view>

#include "platform/dialogs.h"
#include "workspace/workspace.h"

namespace korvante {

inline constexpr const char* kSystransMessage = "Can't handle SYSTRANS files yet";

// A line is kept when, trimmed, it is at least four characters long and its first four
// characters read as an integer of at least 1.
bool PassesLineFilter(std::string_view line);

// Splits a file's bytes into SourceLines (replacing them), keeping the first line as
// read and dropping the lines the filter refuses.
void SetSourceLines(Workspace& ws, std::string_view bytes);

// The numbered-source test and the display; a SYSTRANS file is refused with a message.
void ShowSource(Workspace& ws, Dialogs& dialogs);

// The load of a given path, without dialog and without changing any control.
// FileError when it cannot be read; the view and SourceLines are then empty.
void LoadSourceFile(Workspace& ws, Dialogs& dialogs, const std::string& path);

// The same load of a file's bytes already read.
void LoadSourceBytes(Workspace& ws, Dialogs& dialogs, std::string_view bytes);

// The Load command: asks for a file, loads it, and switches to the source-loaded state.
void LoadButtonClick(Workspace& ws, Dialogs& dialogs);
// The Load command's load of a path already chosen (also a file dropped on the window):
// CurrentFileName becomes path even when it cannot be read.
void LoadChosenFile(Workspace& ws, Dialogs& dialogs, const std::string& path);

// The source was loaded but not shown (not numbered, or SYSTRANS): saving it would
// replace the file with an empty text.
bool IsLoadedButNotShown(const Workspace& ws);

}  // namespace korvante
