// Loading a source for a command-line run, with the command line's error reports.
#pragma once

#include <string>

#include "cli/cli_dialogs.h"
#include "workspace/workspace.h"

namespace korvante::cli {

enum class LoadResult { Shown, Unreadable, NotShown };

// Loads bytes into ws as the Load command loads a file, except that the bytes are freed
// once split and the view of a shown source holds its lines alone (SourceLines empty).
// A source that is not shown is reported through dialogs ("FILE: not a numbered Natural
// source", SYSTRANS).
LoadResult LoadFromBytes(Workspace& ws, CliDialogs& dialogs, std::string bytes);

// Reads path and loads it; "Cannot open file FILE" when it cannot be read.
LoadResult LoadSource(Workspace& ws, CliDialogs& dialogs, const std::string& path);

}  // namespace korvante::cli
