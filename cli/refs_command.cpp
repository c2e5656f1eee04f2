// korvante-cli refs FILE: the reference grid of a source, one TAB-separated line a row.
#include <iostream>
#include <memory>

#include "cli/commands.h"
#include "cli/source_pipeline.h"
#include "conversion/statement_rows.h"

namespace korvante::cli {

namespace {

int RunRefs(const std::string& path) {
  Conversion conversion;
  FileReporter reporter(path, [](const std::string& line) { std::cerr << line; });
  if (ReadAndLoad(conversion, reporter, path) != LoadResult::Shown) return 2;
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
    out = std::to_string(r) + '\t' + row.label + '\t' + std::to_string(row.line) + '\t' +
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
      "Loads FILE as the window's Load command does and prints its reference grid: one line "
      "per statement or reference row with the row, the Label cell, the line index, the "
      "position in the text and the source line, separated by TABs.");
  auto path = std::make_shared<std::string>();
  command->add_option("FILE", *path, "a numbered Natural source")->required();
  command->callback([&run, path] { run = [path] { return RunRefs(*path); }; });
}

}  // namespace korvante::cli
