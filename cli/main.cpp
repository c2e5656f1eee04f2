// korvante-cli: the conversion without a window, for scripts and whole code bases.
#include <algorithm>
#include <iostream>
#include <memory>

#include "cli/commands.h"
#include "cli/help_format.h"
#include "cli/unknown_command.h"
#include "platform/program_start.h"
#include "platform/version.h"

namespace {

using namespace korvante::cli;

// A first word that is neither an option of the program nor one of its commands, told
// before the parser, which would say only that a command is required; "" when it fits.
std::string FirstWordProblem(const std::vector<std::string>& arguments, const CLI::App& app) {
  std::vector<std::string> commands;
  for (const CLI::App* command : app.get_subcommands({})) commands.push_back(command->get_name());
  if (arguments.size() < 2) return "a command is required: refs, check-templates or convert";
  const std::string& word = arguments[1];
  if (word == "-h" || word == "--help" || word == "--version") return {};
  if (word.starts_with("-")) return word + " is not an option of korvante-cli";
  if (std::find(commands.begin(), commands.end(), word) != commands.end()) return {};
  const std::string nearest = NearestCommand(word, commands);
  return "'" + word + "' is not a korvante-cli command" + (nearest.empty() ? "" : "; did you mean '" + nearest + "'?");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Converts numbered Natural sources from numeric line references to labels."};
  app.name("korvante-cli");
  app.formatter(std::make_shared<HelpFormatter>(HelpWidth()));
  app.set_version_flag("--version", std::string("korvante-cli ") + korvante::kVersion);
  app.require_subcommand(1);
  CommandRun run;
  AddRefsCommand(app, run);
  AddCheckTemplatesCommand(app, run);
  AddConvertCommand(app, run);
  const std::vector<std::string> arguments = korvante::StartCommandLineProgram(argc, argv);
  if (std::string problem = FirstWordProblem(arguments, app); !problem.empty()) {
    std::cerr << "korvante-cli: " << problem << " (see korvante-cli --help)\n";
    return 2;
  }
  std::vector<const char*> words;
  for (const auto& argument : arguments) words.push_back(argument.c_str());
  try {
    app.parse(static_cast<int>(words.size()), words.data());
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) return app.exit(error);
    // Past the first word, the fault is in the options of the command it names.
    const std::string help =
        arguments[1].starts_with("-") ? "korvante-cli --help" : "korvante-cli " + arguments[1] + " --help";
    std::cerr << "korvante-cli: " << error.what() << " (see " << help << ")\n";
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
