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

// What a load says of the lines it left out: "1 line without a line number was left out",
// "2 lines without a line number were left out".
std::string UnnumberedLinesText(int count);

// The load of a given path, without dialog. Its first step puts the workspace in the
// "nothing shown" state (ShowNothing), so a load that fails leaves nothing to save.
// FileError when it cannot be read.
void LoadSourceFile(Workspace& ws, Dialogs& dialogs, const std::string& path);

// The same load of a file's bytes already read.
void LoadSourceBytes(Workspace& ws, Dialogs& dialogs, std::string_view bytes);

// The same load for a command-line run, which reads neither the bytes nor SourceLines
// again: it frees the bytes as soon as they are split, and the view of a shown source
// takes SourceLines' strings over, leaving SourceLines empty.
void LoadOwnedSourceBytes(Workspace& ws, Dialogs& dialogs, std::string bytes);

// The Load command: asks for a file, loads it, and switches to the source-loaded state.
// A file that cannot be read changes nothing, CurrentFileName included.
void LoadButtonClick(Workspace& ws, Dialogs& dialogs);
// The Load command's load of a path already chosen (also a file dropped on the window):
// a file that cannot be read changes nothing; CurrentFileName becomes path once it is read.
void LoadChosenFile(Workspace& ws, Dialogs& dialogs, const std::string& path);

// No source is shown: nothing was loaded, the load failed, or the source was not
// numbered or was SYSTRANS. Saving then would replace a file with an empty text.
bool IsLoadedButNotShown(const Workspace& ws);

// Empties the view and SourceLines, clears the flags and withdraws Save and Save As, so
// that no command can write the emptied view over a file.
void ShowNothing(Workspace& ws);

}  // namespace korvante
