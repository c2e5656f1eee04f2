// StringGrid: the reference grid's rows. Row 0 is the fixed heading row; every row has
// two cells, the index of the source line it shows, and beside it its RowPositions
// entry. The entry is kept as a column within the row's line, so an edit moves only the
// entries on its own line; RowPosition() turns it into a position in SourceText.
#pragma once

#include <string>
#include <vector>

#include "platform/rich_text.h"

namespace korvante {

struct GridRow {
  std::string label;  // column 0
  std::string code;   // column 1
  int line = 0;       // the row's object: the line it shows
  int column = 0;     // its RowPositions entry, counted from the start of that line
};

class StringGrid {
 public:
  StringGrid() : rows_(2) {}

  int RowCount() const { return static_cast<int>(rows_.size()); }
  // New rows are empty; rows beyond count are dropped.
  void SetRowCount(int count);
  const GridRow& Row(int row) const { return rows_[row]; }
  // Cells only; a row's place (line and column) changes through SetPlace.
  std::string& Label(int row) { return rows_[row].label; }
  std::string& Code(int row) { return rows_[row].code; }
  void SetPlace(int row, int line, int column);
  // Moves a row's entry within its own line.
  void SetColumn(int row, int column) { rows_[row].column = column; }
  void Append(GridRow row);
  void Reserve(int rows) { rows_.reserve(static_cast<std::size_t>(rows)); }
  // Removes count rows from first on; the rows below move up.
  void RemoveRows(int first, int count);
  // Empties the cells and the place of a row.
  void ClearRow(int row) { SetRow(row, {}); }
  void SetRow(int row, GridRow value);

  // Moves the entries on line that lie after column by delta characters.
  void ShiftColumns(int line, int afterColumn, int delta);

  // The row of the selected cell: a data row whenever the grid has one.
  int CurrentRow() const { return currentRow_; }
  void SetCurrentRow(int row) {
    currentRow_ = row;
    KeepCurrentRowInside();
  }

 private:
  void Invalidate() { indexValid_ = false; }
  void BuildIndex();
  void KeepCurrentRowInside();

  std::vector<GridRow> rows_;
  int currentRow_ = 1;
  bool indexValid_ = false;
  std::vector<std::vector<int>> rowsByLine_;
};

// The RowPositions entry of a row: a 0-based position in SourceText.
int RowPosition(const StringGrid& grid, const RichText& text, int row);

}  // namespace korvante
