// Split All in one pass: the cut lines are rebuilt, then every line below the earliest
// cut numbered on from it, which is where splitting one statement after another ends.
#include "conversion/split_all.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/text.h"

namespace korvante {

namespace {

struct Lines {
  TextLines lines;
  std::vector<int> newIndex;  // the new index of each old line (of its head when cut)
  std::vector<bool> added;    // per new line: split off, not one of the old lines
};

// Each cut line becomes its head and a new line, which starts with the number field and
// indent in the colour of the replaced blank and goes on with the rest of the line. The
// lines that are not cut move over whole, with their colours and versions.
Lines CutLines(TextLines source, const std::vector<const LineCut*>& cutOfLine) {
  Lines lines;
  const auto count = source.lines.size();
  std::vector<TextLine> cutLines;
  cutLines.reserve(count);
  lines.added.reserve(count);
  lines.newIndex.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    lines.newIndex[i] = static_cast<int>(cutLines.size());
    TextLine& line = source.lines[i];
    const LineCut* cut = cutOfLine[i];
    if (!cut) {
      cutLines.push_back(std::move(line));
      lines.added.push_back(false);
      continue;
    }
    const std::string_view text = line.Text();
    const std::string colours = line.Colours();
    const auto blank = static_cast<std::size_t>(cut->blankColumn);
    std::string prefix = NewLinePrefix(text, *cut, 0);  // numbered below
    TextLine head;
    source.SetText(head, text.substr(0, blank), std::string_view(colours).substr(0, blank));
    TextLine rest;
    source.SetText(rest, std::string(prefix).append(text.substr(blank + 1)),
                   std::string(prefix.size(), colours[blank]) + colours.substr(blank + 1));
    cutLines.push_back(std::move(head));
    cutLines.push_back(std::move(rest));
    lines.added.push_back(false);
    lines.added.push_back(true);
  }
  source.lines = std::move(cutLines);
  lines.lines = std::move(source);
  return lines;
}

// A number field is coloured as a whole (blue for a listed statement), so a new number
// keeps the field's colours. Every row on these lines shows its new text afterwards, so
// their earlier versions are forgotten. True when an old line got another number.
bool NumberLinesBelow(Lines& lines, int line, int number, int step) {
  bool renumbered = false;
  for (int i = line + 1; i < static_cast<int>(lines.lines.lines.size()); ++i) {
    TextLine& below = lines.lines.lines[i];
    const std::string field = FourDigits(number + step * (i - line));
    if (!lines.added[i] && below.Text().compare(0, kLineNumberLength, field) != 0) renumbered = true;
    if (below.size >= kLineNumberLength)
      lines.lines.Overwrite(below, 0, field);
    else
      lines.lines.Replace(below, 0, below.size, field, below.size > 0 ? below.ColourAt(0) : Colour::Default);
    ForgetVersions(below);
  }
  return renumbered;
}

// The rows that stay keep pointing at their characters; a row on or below the earliest
// cut line shows its line's new text, as each split refreshes the rows at and below it.
void MoveRemainingRows(Conversion& conversion, const Lines& lines, const std::vector<const LineCut*>& cutOfLine,
                       int remainingRows, int earliestLine) {
  StringGrid& grid = conversion.refGrid;
  for (int r = 1; r < remainingRows; ++r) {
    const GridRow& g = grid.Row(r);
    const int oldLine = g.line;
    int line = lines.newIndex[oldLine];
    Position column = grid.Column(r);
    if (const LineCut* cut = cutOfLine[oldLine]) {
      CutPlace place = PlaceAfterCut(*cut, column);
      line += place.lineOffset;
      column = place.column;
    }
    grid.SetPlace(r, line, column);
    if (oldLine >= earliestLine) grid.ShowLine(r, conversion.sourceText);
  }
}

}  // namespace

SplitAllResult SplitAllAtOnce(Conversion& conversion, const SplitPlan& plan, int step) {
  RichText& text = conversion.sourceText;
  StringGrid& grid = conversion.refGrid;
  SplitAllResult result;
  text.BeginUpdate();
  if (!plan.splits.empty()) {
    std::vector<const LineCut*> cutOfLine(static_cast<std::size_t>(text.LineCount()), nullptr);
    for (const auto& split : plan.splits) cutOfLine[split.cut.line] = &split.cut;
    Lines lines = CutLines(text.TakeTextLines(), cutOfLine);
    // Nothing above the earliest cut moves, so its index is the same in the new lines.
    result.renumbered = NumberLinesBelow(lines, plan.earliestLine, plan.earliestNumber, step);
    const int lastSplitLine = lines.newIndex[plan.splits.back().cut.line];
    text.SetTextLines(std::move(lines.lines));
    // The groups split are the lowest in the grid; the rows above them stay.
    const int firstSplitRow = plan.splits.back().row;
    MoveRemainingRows(conversion, lines, cutOfLine, firstSplitRow, plan.earliestLine);
    grid.RemoveRows(firstSplitRow, grid.RowCount() - firstSplitRow);
    result.split = static_cast<int>(plan.splits.size());
    result.lastRow = plan.splits.back().row;
    result.shownLine = lastSplitLine;
  }
  // A statement that could not be split ends the run; every later round picks it again.
  if (plan.stalledRow >= 0) {
    result.lastRow = plan.stalledRow;
    result.shownLine = grid.Row(plan.stalledRow).line;
  }
  text.EndUpdate();
  return result;
}

}  // namespace korvante
