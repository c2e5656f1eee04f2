// The subcommands of korvante-cli. Each adds itself to the application and, when it is
// the one chosen, sets run to its work, which returns the exit code.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>

namespace korvante::cli {

using CommandRun = std::function<int()>;

void AddRefsCommand(CLI::App& app, CommandRun& run);
void AddCheckTemplatesCommand(CLI::App& app, CommandRun& run);
void AddConvertCommand(CLI::App& app, CommandRun& run);

}  // namespace korvante::cli
