// Loading a source for a command-line run, with the command line's error reports.
#pragma once

#include <optional>
#include <string>

#include "app/workspace.h"
#include "cli/cli_dialogs.h"

namespace korvante::cli {

// Loads path into ws as the Load command does. On failure reports it through dialogs
// ("Cannot open file FILE", "FILE: not a numbered Natural source", SYSTRANS) and
// returns the exit code 2; nothing when the source is loaded and shown.
std::optional<int> LoadSource(Workspace& ws, CliDialogs& dialogs, const std::string& path);

}  // namespace korvante::cli
