// Split and Split All over the source view and the reference grid.
#include "conversion/split.h"

#include <string>
#include <vector>

#include "analysis/reference_scan.h"
#include "conversion/line_cut.h"
#include "conversion/split_all.h"
#include "conversion/split_plan.h"
#include "conversion/statement_rows.h"
#include "model/text.h"

namespace korvante {

namespace {

// True when the line had another number.
bool WriteLineNumber(RichText& text, int line, int number) {
  const std::string field = FourDigits(number);
  const bool renumbered = text.LinePart(line, 0, kLineNumberLength) != field;
  text.ReplaceInLine(line, 0, kLineNumberLength, field);
  return renumbered;
}

// A grid left without data rows keeps one empty row below its heading.
void KeepOneDataRow(StringGrid& grid) {
  if (grid.RowCount() < 2) grid.SetRowCount(2);
}

// After lines were renumbered, a number in parentheses that no label replaced may now name
// another line, or none: the numbers of the lines that hold one.
std::vector<std::string> NumbersLeftBehind(const RichText& text) {
  std::vector<std::string> numbers;
  for (int line : LinesWithReferences(text)) numbers.push_back(text.LinePart(line, 0, kLineNumberLength));
  return numbers;
}

}  // namespace

int NumberingStep(int lineCount, int linesToAdd) {
  const int total = lineCount + linesToAdd;
  if (total < 1000) return 10;
  if (total < 2000) return 5;
  if (total < 2500) return 4;
  if (total < 5000) return 2;
  return 1;
}

bool RenumberLines(Conversion& conversion, int step) {
  RichText& text = conversion.sourceText;
  if (text.LineCount() * step > kHighestLineNumber) return false;
  text.BeginUpdate();
  // Every row shows its line's new text, so no earlier version of a line is read again.
  text.ForgetVersions();
  bool renumbered = false;
  for (int i = 0; i < text.LineCount(); ++i) renumbered |= WriteLineNumber(text, i, (i + 1) * step);
  StringGrid& grid = conversion.refGrid;
  for (int r = 1; r < grid.RowCount(); ++r)
    if (grid.Row(r).line < text.LineCount()) grid.ShowLine(r, text);
  text.EndUpdate();
  return renumbered;
}

bool SplitStatementLine(Conversion& conversion, int row, int line, int step) {
  RichText& text = conversion.sourceText;
  StringGrid& grid = conversion.refGrid;
  if (!IsStatementRow(grid, row) || line < 0 || line >= text.LineCount()) return false;
  const Position lineStart = text.LineStart(line);
  const int number = LineNumberField(text.Line(line));
  auto cut = CutAfterLabel(text.Line(line), line, RowPosition(grid, text, row) - lineStart);
  if (number <= 0 || !cut) return false;
  // After the split the last line is text.LineCount() lines below this one.
  if (number + step * (text.LineCount() - line) > kHighestLineNumber) return false;

  text.BeginUpdate();
  // Every row on this line or below shows its line's new text afterwards.
  text.ForgetVersions(line);
  text.Replace(lineStart + cut->blankColumn, 1,
               std::string(RichText::kLineBreak) + NewLinePrefix(text.Line(line), *cut, number + step));
  bool renumbered = false;
  for (int i = line + 2; i < text.LineCount(); ++i)
    renumbered |= WriteLineNumber(text, i, number + step * (i - line));
  text.EndUpdate();

  // Every row stays on the line that now holds its position: rows after the label on the
  // cut line move to the new line, rows below move one line down.
  for (int r = 1; r < grid.RowCount(); ++r) {
    const GridRow& g = grid.Row(r);
    if (g.line < line) continue;
    if (g.line > line) {
      grid.SetPlace(r, g.line + 1, grid.Column(r));
    } else {
      CutPlace place = PlaceAfterCut(*cut, grid.Column(r));
      grid.SetPlace(r, line + place.lineOffset, place.column);
    }
    grid.ShowLine(r, text);
  }
  grid.RemoveRows(row, GroupEnd(grid, row) - row);
  return renumbered;
}

SplitResult SplitStatement(Conversion& conversion, int statementRow) {
  if (!IsStatementRow(conversion.refGrid, statementRow)) return {};
  const int step = NumberingStep(conversion.sourceText.LineCount(), 1);
  auto plan = PlanWithinLimit(conversion, {statementRow}, step);
  if (!plan) return {true, -1, {}};
  bool renumbered = plan->renumberFirst && RenumberLines(conversion, step);
  const int line = conversion.refGrid.Row(statementRow).line;
  renumbered |= SplitStatementLine(conversion, statementRow, line, step);
  KeepOneDataRow(conversion.refGrid);
  return {false, line, renumbered ? NumbersLeftBehind(conversion.sourceText) : std::vector<std::string>()};
}

SplitAllResult SplitAll(Conversion& conversion) {
  const StringGrid& grid = conversion.refGrid;
  std::vector<int> lowestFirst;
  for (int r = grid.RowCount() - 1; r >= 1; --r)
    if (IsStatementRow(grid, r)) lowestFirst.push_back(r);
  if (lowestFirst.empty()) return {};
  const int step = NumberingStep(conversion.sourceText.LineCount(), static_cast<int>(lowestFirst.size()));
  auto plan = PlanWithinLimit(conversion, lowestFirst, step);
  if (!plan) {
    SplitAllResult refused;
    refused.refused = true;
    return refused;
  }
  const bool renumbered = plan->renumberFirst && RenumberLines(conversion, step);
  SplitAllResult result = SplitAllAtOnce(conversion, *plan, step);
  KeepOneDataRow(conversion.refGrid);
  if (renumbered || result.renumbered) result.numbersLeftBehind = NumbersLeftBehind(conversion.sourceText);
  return result;
}

std::string NumbersLeftBehindMessage(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : ",") + line;
  const bool one = lines.size() == 1;
  const char* held = one ? " still holds a number in parentheses that reads like a line reference"
                         : " still hold numbers in parentheses that read like line references";
  return (one ? "line " : "lines ") + joined + held + "; the lines were renumbered";
}

}  // namespace korvante
