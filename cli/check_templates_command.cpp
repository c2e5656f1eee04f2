// korvante-cli check-templates TFILE: checks a template file with the window's own check
// and prints its templates in their one-line text form.
#include <iostream>
#include <memory>

#include "cli/commands.h"
#include "cli/file_reporter.h"
#include "model/string_list.h"
#include "platform/files.h"
#include "templates/template_grammar.h"

namespace korvante::cli {

namespace {

int RunCheckTemplates(const std::string& path) {
  std::string bytes;
  try {
    bytes = ReadFileBytes(path, ReadAs::TemplateFile);
  } catch (const FileError& error) {
    std::cerr << FileErrorText(path, error) << '\n';
    return 2;
  }
  TemplateList table;
  TemplateCheck check = CheckTemplateList(SplitLines(bytes), table);
  if (!check.checked) {
    std::cerr << path << ": " << check.message << '\n';
    return 1;
  }
  // Collected first and written in one go; a file that fails the check has already returned, so
  // nothing of it reaches stdout.
  std::string out;
  for (const auto& entry : table) out += TemplateText(entry.text, *entry.object) + '\n';
  std::cout << out << std::flush;
  return 0;
}

}  // namespace

void AddCheckTemplatesCommand(CLI::App& app, CommandRun& run) {
  auto* command = app.add_subcommand(
      "check-templates",
      "Checks the label template file TFILE that convert -t reads. A valid file: prints each "
      "template in its one-line form, LABEL(keyword)=pieces., one a line, and exits 0. A faulty "
      "one: prints 'TFILE: <message> in line <n>' for the first faulty line to stderr and exits 1. "
      "A file that cannot be read: exits 2.");
  // The parser fills this string after this function has returned, so it lives on the heap and the
  // callback shares its ownership.
  auto path = std::make_shared<std::string>();
  command->add_option("TFILE", *path, "a template file, one template a line")->required()->type_name("");
  // Parsing only stores the work in run, which is called later for the exit code. run is held by
  // reference and must outlive the parse; the stored work keeps its own share of path.
  command->callback([&run, path] { run = [path] { return RunCheckTemplates(*path); }; });
}

}  // namespace korvante::cli
