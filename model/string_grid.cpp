// StringGrid: rows, places and the per-line index that keeps edits local.
#include "model/string_grid.h"

#include <algorithm>

namespace korvante {

static_assert(sizeof(GridRow) == 32, "a long line's references are each a row");

// The current row is a data row whenever the grid has one: the heading row is fixed and
// cannot be selected.
void StringGrid::KeepCurrentRowInside() {
  if (currentRow_ >= RowCount()) currentRow_ = RowCount() - 1;
  if (currentRow_ < 1 && RowCount() > 1) currentRow_ = 1;
}

void StringGrid::SetRowCount(int count) {
  Invalidate();
  rows_.resize(static_cast<std::size_t>(count < 1 ? 1 : count));
  KeepCurrentRowInside();
}

void StringGrid::SetHeading(std::string label, std::string code) {
  rows_[0].label = std::move(label);
  headingCode_ = std::move(code);
}

void StringGrid::SetPlace(int row, int line, Position column) {
  Invalidate();
  rows_[row].line = line;
  rows_[row].settledColumn = column;
}

void StringGrid::Append(GridRow row) {
  Invalidate();
  rows_.push_back(std::move(row));
  KeepCurrentRowInside();
}

void StringGrid::SetRow(int row, GridRow value) {
  Invalidate();
  rows_[row] = std::move(value);
}

void StringGrid::RemoveRows(int first, int count) {
  Invalidate();
  rows_.erase(rows_.begin() + first, rows_.begin() + first + count);
  KeepCurrentRowInside();
}

// Each line's rows take the slots from lineStart_[line] on, in column order; shifts_
// holds, for the same slots, a Fenwick tree per line of what was added to the entries
// from a slot on.
Position StringGrid::Column(int row) const {
  const GridRow& r = rows_[row];
  if (!indexValid_ || row <= 0 || r.line < 0) return r.settledColumn;
  // The prefix sum up to a slot reads only the tree's elements before it.
  const auto first = static_cast<std::size_t>(lineStart_[r.line]);
  const auto count = static_cast<std::size_t>(slotOf_[row]) - first + 1;
  return r.settledColumn + FenwickTree<const Position>(std::span(shifts_).subspan(first, count)).PrefixSum(count);
}

FenwickTree<Position> StringGrid::LineShifts(int line) {
  return FenwickTree<Position>(std::span(shifts_).subspan(
      static_cast<std::size_t>(lineStart_[line]), static_cast<std::size_t>(lineStart_[line + 1] - lineStart_[line])));
}

void StringGrid::AddShift(int line, int slot, Position delta) {
  LineShifts(line).Add(static_cast<std::size_t>(slot - lineStart_[line]), delta);
}

void StringGrid::Invalidate() {
  if (!indexValid_) return;
  for (int r = 1; r < RowCount(); ++r) rows_[r].settledColumn = Column(r);
  indexValid_ = false;
}

void StringGrid::BuildIndex() {
  // A counting sort of the rows by line: each line's count, summed up to the end of its
  // slots, then the rows from last to first each take the slot before the end, so a line's
  // rows keep their order and lineStart_ ends up at each line's first slot.
  int lines = 0;
  for (int r = 1; r < RowCount(); ++r) lines = std::max(lines, rows_[r].line + 1);
  lineStart_.assign(static_cast<std::size_t>(lines) + 1, 0);
  for (int r = 1; r < RowCount(); ++r)
    if (rows_[r].line >= 0) ++lineStart_[rows_[r].line];
  for (int line = 1; line <= lines; ++line) lineStart_[line] += lineStart_[line - 1];
  slots_.resize(static_cast<std::size_t>(lineStart_[lines]));
  slotOf_.assign(rows_.size(), -1);
  for (int r = RowCount() - 1; r >= 1; --r) {
    const int line = rows_[r].line;
    if (line < 0) continue;
    const int slot = --lineStart_[line];
    slots_[slot] = r;
    slotOf_[r] = slot;
  }
  shifts_.assign(slots_.size(), 0);
  indexValid_ = true;
  // Most lines have one row or none: only lines with more rows need their order made.
  for (int line = 0; line < lines; ++line)
    if (lineStart_[line + 1] - lineStart_[line] > 1) SortLine(line);
}

void StringGrid::Resort(int line) {
  const auto first = slots_.begin() + lineStart_[line];
  const auto last = slots_.begin() + lineStart_[line + 1];
  for (auto slot = first; slot != last; ++slot) rows_[*slot].settledColumn = Column(*slot);
  std::fill(shifts_.begin() + lineStart_[line], shifts_.begin() + lineStart_[line + 1], 0);
  if (last - first < 2) return;  // one row is in order as it stands
  SortLine(line);
}

void StringGrid::SortLine(int line) {
  const auto first = slots_.begin() + lineStart_[line];
  const auto last = slots_.begin() + lineStart_[line + 1];
  std::sort(first, last, [&](int a, int b) {
    return rows_[a].settledColumn != rows_[b].settledColumn ? rows_[a].settledColumn < rows_[b].settledColumn
                                                            : a < b;
  });
  for (auto slot = first; slot != last; ++slot) slotOf_[*slot] = static_cast<int>(slot - slots_.begin());
}

void StringGrid::SetColumn(int row, Position column) {
  const int line = rows_[row].line;
  if (!indexValid_ || line < 0) {
    rows_[row].settledColumn = column;
    return;
  }
  if (lineStart_[line + 1] - lineStart_[line] == 1) {
    // Alone on its line: nothing to order, and no shift but its own to settle.
    shifts_[static_cast<std::size_t>(lineStart_[line])] = 0;
    rows_[row].settledColumn = column;
    return;
  }
  Resort(line);  // settles the line's shifts, so the new column stands as given
  rows_[row].settledColumn = column;
  Resort(line);
}

void StringGrid::ShiftColumns(int line, Position afterColumn, Position delta) {
  if (delta == 0) return;
  if (!indexValid_) BuildIndex();
  if (line < 0 || line + 1 >= static_cast<int>(lineStart_.size())) return;
  const auto begin = slots_.begin() + lineStart_[line];
  const auto end = slots_.begin() + lineStart_[line + 1];
  // The entries after the column are the rows from the first slot whose entry lies there.
  ShiftFrom(line, std::partition_point(begin, end, [&](int r) { return Column(r) <= afterColumn; }), delta);
}

void StringGrid::ShiftColumnsAfterRow(int row, Position delta) {
  if (delta == 0) return;
  if (!indexValid_) BuildIndex();
  const int line = rows_[row].line;
  if (line < 0 || line + 1 >= static_cast<int>(lineStart_.size())) return;
  const auto end = slots_.begin() + lineStart_[line + 1];
  if (slots_.begin() + slotOf_[row] + 1 == end) return;  // the line's last entry, as most are
  const Position column = Column(row);
  // Rows in the same place as this one sort after it by index, and stay.
  auto first = slots_.begin() + slotOf_[row] + 1;
  while (first != end && Column(*first) <= column) ++first;
  ShiftFrom(line, first, delta);
}

void StringGrid::ShiftFrom(int line, std::vector<int>::iterator first, Position delta) {
  const auto begin = slots_.begin() + lineStart_[line];
  if (first == slots_.begin() + lineStart_[line + 1]) return;
  AddShift(line, static_cast<int>(first - slots_.begin()), delta);
  // An entry inside removed characters can move before one that stays: order again.
  if (first != begin && Column(*first) < Column(*(first - 1))) Resort(line);
}


Position RowPosition(const StringGrid& grid, const RichText& text, int row) {
  if (row <= 0) return 0;
  const GridRow& r = grid.Row(row);
  return text.LineStart(r.line) + grid.Column(row);
}

std::string_view CodeView(const StringGrid& grid, const RichText& text, int row, std::string& held) {
  if (row == 0) return grid.HeadingCode();
  const GridRow& r = grid.Row(row);
  if (!r.HasCode() || r.line < 0 || r.line >= text.LineCount()) return {};
  if (text.IsCurrentVersion(r.line, r.code)) return text.Line(r.line);
  held = text.LineAtVersion(r.line, r.code);
  return held;
}

std::string CodeText(const StringGrid& grid, const RichText& text, int row) {
  std::string held;
  const std::string_view code = CodeView(grid, text, row, held);
  return held.empty() ? std::string(code) : std::move(held);
}

std::size_t StringGrid::MemoryBytes() const {
  std::size_t bytes = rows_.capacity() * sizeof(GridRow) + headingCode_.capacity() +
                      (lineStart_.capacity() + slots_.capacity() + slotOf_.capacity()) * sizeof(int) +
                      shifts_.capacity() * sizeof(Position);
  for (const GridRow& row : rows_) bytes += row.label.size();  // at most; a short one is in place
  return bytes;
}

}  // namespace korvante
