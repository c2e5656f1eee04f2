// Split All in one pass: the cut lines are rebuilt, then every line below the earliest
// cut numbered on from it, which is where splitting one statement after another ends.
#include "conversion/split_all.h"

#include <string>
#include <vector>

#include "conversion/label_editor.h"
#include "platform/text.h"

namespace korvante {

namespace {

struct Lines {
  std::vector<std::string> text;
  std::vector<std::string> colours;
  std::vector<int> newIndex;  // the new index of each old line (of its head when cut)
};

// Each cut line becomes its head and a new line, which starts with the number field and
// indent in the colour of the replaced blank and goes on with the rest of the line.
Lines CutLines(const RichText& source, const std::vector<const LineCut*>& cutOfLine) {
  Lines lines;
  const int count = source.LineCount();
  lines.text.reserve(cutOfLine.size());
  lines.colours.reserve(cutOfLine.size());
  lines.newIndex.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    lines.newIndex[i] = static_cast<int>(lines.text.size());
    const std::string& text = source.Line(i);
    const std::string& colours = source.LineColours(i);
    const LineCut* cut = cutOfLine[i];
    if (!cut) {
      lines.text.push_back(text);
      lines.colours.push_back(colours);
      continue;
    }
    const auto blank = static_cast<std::size_t>(cut->blankColumn);
    std::string prefix = NewLinePrefix(text, *cut, 0);  // numbered below
    lines.text.push_back(text.substr(0, blank));
    lines.colours.push_back(colours.substr(0, blank));
    lines.text.push_back(prefix + text.substr(blank + 1));
    lines.colours.push_back(std::string(prefix.size(), colours[blank]) + colours.substr(blank + 1));
  }
  return lines;
}

// A number field is coloured as a whole (blue for a listed statement), so a new number
// keeps the field's colours.
void NumberLinesBelow(Lines& lines, int line, int number, int step) {
  for (int i = line + 1; i < static_cast<int>(lines.text.size()); ++i)
    lines.text[i].replace(0, kLineNumberLength, FourDigits(number + step * (i - line)));
}

void ShowLines(RichText& target, Lines& lines) {
  const int caret = target.Caret();
  target.SetLines(std::move(lines.text));
  int start = 0;
  for (int i = 0; i < target.LineCount(); ++i) {
    const std::string& colours = lines.colours[i];
    for (std::size_t from = 0; from < colours.size();) {
      std::size_t to = from + 1;
      while (to < colours.size() && colours[to] == colours[from]) ++to;
      auto colour = static_cast<Colour>(colours[from]);
      if (colour != Colour::Default)
        target.SetColour(start + static_cast<int>(from), static_cast<int>(to - from), colour);
      from = to;
    }
    start += static_cast<int>(target.Line(i).size() + RichText::kLineBreak.size());
  }
  target.SetCaret(caret);
}

// The rows that stay keep pointing at their characters; a row on or below the earliest
// cut line shows its line's new text, as each split refreshes the rows at and below it.
void MoveRemainingRows(Workspace& ws, const Lines& lines, const std::vector<const LineCut*>& cutOfLine,
                       int remainingRows, int earliestLine) {
  StringGrid& grid = ws.refGrid;
  for (int r = 1; r < remainingRows; ++r) {
    const GridRow& g = grid.Row(r);
    const int oldLine = g.line;
    int line = lines.newIndex[oldLine];
    int column = g.column;
    if (const LineCut* cut = cutOfLine[oldLine]) {
      CutPlace place = PlaceAfterCut(*cut, column);
      line += place.lineOffset;
      column = place.column;
    }
    grid.SetPlace(r, line, column);
    if (oldLine >= earliestLine) grid.Code(r) = ws.sourceText.Line(line);
  }
}

}  // namespace

void SplitAllAtOnce(Workspace& ws, const SplitPlan& plan, int step) {
  RichText& text = ws.sourceText;
  StringGrid& grid = ws.refGrid;
  text.BeginUpdate();
  if (!plan.splits.empty()) {
    std::vector<const LineCut*> cutOfLine(static_cast<std::size_t>(text.LineCount()), nullptr);
    for (const auto& split : plan.splits) cutOfLine[split.cut.line] = &split.cut;
    Lines lines = CutLines(text, cutOfLine);
    // Nothing above the earliest cut moves, so its index is the same in the new lines.
    NumberLinesBelow(lines, plan.earliestLine, plan.earliestNumber, step);
    const int lastSplitLine = lines.newIndex[plan.splits.back().cut.line];
    ShowLines(text, lines);
    // The groups split are the lowest in the grid; the rows above them stay.
    const int firstSplitRow = plan.splits.back().row;
    MoveRemainingRows(ws, lines, cutOfLine, firstSplitRow, plan.earliestLine);
    grid.RemoveRows(firstSplitRow, grid.RowCount() - firstSplitRow);
    ws.activeStatementRow = plan.splits.back().row;
    text.ScrollToSecondVisibleLine(lastSplitLine);
  }
  // A statement that could not be split ends the run; every later round picks it again.
  if (plan.stalledRow >= 0) {
    ws.activeStatementRow = plan.stalledRow;
    ScrollToRowLine(ws, plan.stalledRow);
  }
  text.EndUpdate();
}

}  // namespace korvante
