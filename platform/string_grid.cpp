// StringGrid: rows, places and the per-line index that keeps edits local.
#include "platform/string_grid.h"

namespace korvante {

// The current row is a data row whenever the grid has one: the heading row is fixed and
// cannot be selected.
void StringGrid::KeepCurrentRowInside() {
  if (currentRow_ >= RowCount()) currentRow_ = RowCount() - 1;
  // This follows the clamp above: with only the heading left the current row is 0, and the next
  // row appended brings it back to 1.
  if (currentRow_ < 1 && RowCount() > 1) currentRow_ = 1;
}

void StringGrid::SetRowCount(int count) {
  // The heading row stays even for a count of 0, because SetHeading writes to rows_[0] unchecked.
  rows_.resize(static_cast<std::size_t>(count < 1 ? 1 : count));
  keptLines_.clear();
  KeepCurrentRowInside();
  Invalidate();
}

void StringGrid::SetHeading(std::string label, std::string code) {
  rows_[0].label = std::move(label);
  headingCode_ = std::move(code);
}

void StringGrid::SetPlace(int row, int line, Position column) {
  rows_[row].line = line;
  rows_[row].column = column;
  Invalidate();
}

void StringGrid::Append(GridRow row) {
  rows_.push_back(std::move(row));
  KeepCurrentRowInside();
  Invalidate();
}

void StringGrid::SetRow(int row, GridRow value) {
  rows_[row] = std::move(value);
  Invalidate();
}

void StringGrid::RemoveRows(int first, int count) {
  // The rows below get new numbers, and the index stores row numbers, so it has to be rebuilt.
  rows_.erase(rows_.begin() + first, rows_.begin() + first + count);
  KeepCurrentRowInside();
  Invalidate();
}

void StringGrid::BuildIndex() {
  rowsByLine_.clear();
  for (int r = 1; r < RowCount(); ++r) {
    int line = rows_[r].line;
    // A row with a negative line belongs to no source line and stays out of the index, so
    // ShiftColumns never moves it.
    if (line < 0) continue;
    if (line >= static_cast<int>(rowsByLine_.size())) rowsByLine_.resize(line + 1);
    rowsByLine_[line].push_back(r);
  }
  indexValid_ = true;
}

void StringGrid::ShiftColumns(int line, Position afterColumn, Position delta) {
  if (delta == 0) return;
  if (!indexValid_) BuildIndex();
  if (line < 0 || line >= static_cast<int>(rowsByLine_.size())) return;
  // Columns change but lines do not, so the index stays valid. With afterColumn 4 and delta 3, an
  // entry at 4 stays and one at 9 moves to 12.
  for (int r : rowsByLine_[line])
    if (rows_[r].column > afterColumn) rows_[r].column += delta;
}

Position RowPosition(const StringGrid& grid, const RichText& text, int row) {
  if (row <= 0) return 0;
  const GridRow& r = grid.Row(row);
  return text.LineStart(r.line) + r.column;
}

std::string CodeText(const StringGrid& grid, const RichText& text, int row) {
  if (row == 0) return grid.HeadingCode();
  const GridRow& r = grid.Row(row);
  const auto& kept = grid.KeptLines();
  const int lineCount = kept.empty() ? text.LineCount() : static_cast<int>(kept.size());
  // The bound comes from the same lines the text is read from: the kept ones if there are any,
  // else those of text.
  if (!r.code || r.line < 0 || r.line >= lineCount) return {};
  return kept.empty() ? text.LineAtVersion(r.line, *r.code) : TextAtVersion(kept[r.line], *r.code);
}

}  // namespace korvante
