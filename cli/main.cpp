// korvante-cli: the conversion without a window, for scripts and whole code bases.
#include <iostream>

#include "cli/commands.h"
#include "platform/program_start.h"
#include "platform/version.h"

int main(int argc, char** argv) {
  using namespace korvante::cli;
  CLI::App app{"Converts numbered Natural sources from numeric line references to labels."};
  app.name("korvante-cli");
  app.set_version_flag("--version", std::string("korvante-cli ") + korvante::kVersion);
  app.require_subcommand(1);
  CommandRun run;
  AddRefsCommand(app, run);
  AddCheckTemplatesCommand(app, run);
  AddConvertCommand(app, run);
  const std::vector<std::string> arguments = korvante::StartCommandLineProgram(argc, argv);
  std::vector<const char*> words;
  for (const auto& argument : arguments) words.push_back(argument.c_str());
  try {
    app.parse(static_cast<int>(words.size()), words.data());
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) return app.exit(error);
    std::cerr << "korvante-cli: " << error.what() << " (see korvante-cli --help)\n";
    return 2;
  }
  if (!run) return 2;
  int status = run();
  // A converted text, a diff or a list that did not reach its reader is no success.
  if (!(std::cout << std::flush)) {
    std::cerr << "korvante-cli: Cannot write to standard output\n";
    return 2;
  }
  return status;
}
