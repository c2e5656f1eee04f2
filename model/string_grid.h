// StringGrid: the reference grid's rows. Row 0 is the fixed heading row; every row has
// two cells, the index of the source line it shows, and beside it its RowPositions
// entry. The entry is kept as a column within the row's line, so an edit moves only the
// entries on its own line, and the rows of a line are kept in column order with a Fenwick
// tree of the shifts their entries took, so an edit costs log(rows on its line) however
// many rows share that line; Column() gives a row's entry and RowPosition() turns it into
// a position in SourceText. A row's Source Code cell is a version of its line, so the
// cells of a thousand rows on one long line cost that line once, not a thousand times;
// CodeText() reads a cell.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/fenwick_tree.h"
#include "model/rich_text.h"
#include "model/short_string.h"

namespace korvante {

// A row is 32 bytes and needs no allocation of its own for a label of up to 15
// characters: a long line can hold hundreds of thousands of references, each a row.
struct GridRow {
  static constexpr std::uint32_t kNoCode = UINT32_MAX;
  GridRow() = default;
  GridRow(std::string_view label, int line, Position column, std::optional<LineVersion> code)
      : label(label), line(line), code(code ? static_cast<std::uint32_t>(*code) : kNoCode), settledColumn(column) {}
  bool HasCode() const { return code != kNoCode; }

  ShortString label;  // column 0
  int line = 0;       // the row's object: the line it shows
  // Column 1: the text of the row's line at this version, or kNoCode for an empty cell.
  // A version counts the edits of one line, each of which takes more than a byte of
  // memory: it stays far below kNoCode.
  std::uint32_t code = kNoCode;
  // Its RowPositions entry, counted from the start of that line, as last settled: read it
  // through StringGrid::Column, which adds the shifts of the edits since.
  Position settledColumn = 0;
};

class StringGrid {
 public:
  StringGrid() : rows_(2) {}

  int RowCount() const { return static_cast<int>(rows_.size()); }
  // New rows are empty; rows beyond count are dropped.
  void SetRowCount(int count);
  const GridRow& Row(int row) const { return rows_[row]; }
  // The row's RowPositions entry, counted from the start of its line.
  Position Column(int row) const;
  // The Label cell; a row's place (line and column) changes through SetPlace.
  ShortString& Label(int row) { return rows_[row].label; }
  // The heading row's two cells.
  void SetHeading(std::string label, std::string code);
  const std::string& HeadingCode() const { return headingCode_; }
  // The row's Source Code cell becomes the text its line holds now.
  void ShowLine(int row, RichText& text) {
    rows_[row].code = static_cast<std::uint32_t>(text.TakeVersion(rows_[row].line));
  }
  void SetPlace(int row, int line, Position column);
  // Moves a row's entry within its own line.
  void SetColumn(int row, Position column);
  void Append(GridRow row);
  void Reserve(int rows) { rows_.reserve(static_cast<std::size_t>(rows)); }
  // Removes count rows from first on; the rows below move up.
  void RemoveRows(int first, int count);
  // Empties the cells and the place of a row.
  void ClearRow(int row) { SetRow(row, {}); }
  void SetRow(int row, GridRow value);

  // Moves the entries on line that lie after column by delta characters.
  void ShiftColumns(int line, Position afterColumn, Position delta);
  // The same after the row's own entry, found from the row's place in its line's order
  // instead of by a search: an edit at each row of a long line costs log(rows), not its
  // square.
  void ShiftColumnsAfterRow(int row, Position delta);
  // Whether no other row shows the row's line.
  bool ShowsLineAlone(int row) {
    if (!indexValid_) BuildIndex();
    const int line = rows_[row].line;
    if (line < 0 || line + 1 >= static_cast<int>(lineStart_.size())) return false;
    return lineStart_[line + 1] - lineStart_[line] == 1;
  }

  // About how many bytes the rows and their index take.
  std::size_t MemoryBytes() const;

  // The row of the selected cell: a data row whenever the grid has one.
  int CurrentRow() const { return currentRow_; }
  void SetCurrentRow(int row) {
    currentRow_ = row;
    KeepCurrentRowInside();
  }

 private:
  // Settles every shift into the rows and drops the index.
  void Invalidate();
  void BuildIndex();
  // Settles the shifts of one line and puts its rows in column order again.
  void Resort(int line);
  // Orders a line's slots by their rows' settled columns.
  void SortLine(int line);
  // Adds delta to the entries of line's rows from a slot on.
  void AddShift(int line, int slot, Position delta);
  // The Fenwick tree of the shifts of a line's slots.
  FenwickTree<Position> LineShifts(int line);
  // Moves the entries of line's rows from first on, keeping the line's order.
  void ShiftFrom(int line, std::vector<int>::iterator first, Position delta);
  void KeepCurrentRowInside();

  std::vector<GridRow> rows_;
  std::string headingCode_;
  int currentRow_ = 1;
  bool indexValid_ = false;
  std::vector<int> lineStart_;    // the first slot of each line's rows, and the end
  std::vector<int> slots_;        // rows, by line and within a line in column order
  std::vector<Position> shifts_;  // per line, a FenwickTree over its slots
  std::vector<int> slotOf_;       // each row's slot
};

// The RowPositions entry of a row: a 0-based position in SourceText.
Position RowPosition(const StringGrid& grid, const RichText& text, int row);

// The text of a row's Source Code cell.
std::string CodeText(const StringGrid& grid, const RichText& text, int row);
// The same without a copy where the cell shows its line as the line stands (valid until
// the line is next edited); an earlier version is put together in held.
std::string_view CodeView(const StringGrid& grid, const RichText& text, int row, std::string& held);

}  // namespace korvante
