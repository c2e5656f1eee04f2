// korvante-cli refs FILE: the reference grid of a source, one TAB-separated line a row.
#include <iostream>
#include <memory>
#include <optional>

#include "cli/commands.h"
#include "cli/source_pipeline.h"
#include "conversion/statement_rows.h"
#include "platform/files.h"

namespace korvante::cli {

namespace {

int RunRefs(const std::string& path, const std::optional<std::string>& stdinName) {
  const bool standardInput = path == "-";
  if (stdinName && !standardInput) {
    std::cerr << "korvante-cli refs: --stdin-filename names standard input; it needs - as FILE "
                 "(see korvante-cli refs --help)\n";
    return 2;
  }
  const std::string name = standardInput ? stdinName.value_or(kStandardInputName) : path;
  Conversion conversion;
  FileReporter reporter(name, [](const std::string& line) { std::cerr << line; });
  if (ReadAndLoad(conversion, reporter, {name, FileNameOf(name), {}, standardInput}) != LoadResult::Shown) return 2;
  const StringGrid& grid = conversion.refGrid;
  // Row by row: many references on one long line make an output far larger than the
  // source, which is never held whole.
  // Every data row from the first statement row on is a statement or a reference row.
  bool inGroup = false;
  std::string out;
  for (int r = 1; r < grid.RowCount(); ++r) {
    inGroup = inGroup || IsStatementRow(grid, r);
    if (!inGroup) continue;
    const GridRow& row = grid.Row(r);
    out = std::to_string(r) + '\t' + std::string(row.label.View()) + '\t' + std::to_string(row.line) + '\t' +
          std::to_string(RowPosition(grid, conversion.sourceText, r)) + '\t' + CodeText(grid, conversion.sourceText, r) + '\n';
    std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
  }
  std::cout << std::flush;
  return 0;
}

}  // namespace

void AddRefsCommand(CLI::App& app, CommandRun& run) {
  auto* command = app.add_subcommand(
      "refs",
      "Prints the references of a numbered Natural source: one line for each referenced "
      "statement and one for each reference to it, holding the row, the label (the line "
      "number until a label is given; empty on a reference), the line index, the position "
      "in the text and the line itself, separated by TABs.");
  auto path = std::make_shared<std::string>();
  auto stdinName = std::make_shared<std::optional<std::string>>();
  command->add_option("FILE", *path, "a numbered Natural source; - for standard input")->required()->type_name("");
  command->add_option("--stdin-filename", *stdinName, "the name that messages give standard input (default <stdin>)")
      ->type_name("NAME");
  command->callback([&run, path, stdinName] { run = [path, stdinName] { return RunRefs(*path, *stdinName); }; });
}

}  // namespace korvante::cli
