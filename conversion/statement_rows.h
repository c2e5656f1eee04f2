// Reading the reference grid: statement rows, their groups, numbered and labelled rows.
#pragma once

#include <string_view>

#include "model/string_grid.h"

namespace korvante {

// A statement row has a non-empty Label cell; the reference rows below it have empty ones.
inline bool IsStatementRow(const StringGrid& grid, int row) {
  return row >= 1 && row < grid.RowCount() && !grid.Row(row).label.empty();
}

// The statement row of a data row: the row itself when it is one, else the nearest
// statement row above it, searching no higher than row 1; -1 when there is none.
int StatementRowOf(const StringGrid& grid, int row);

// One past the last reference row of the group that starts at statementRow.
int GroupEnd(const StringGrid& grid, int statementRow);

// A Label cell that reads as a positive whole number: the statement has no label yet.
bool IsNumberedLabel(std::string_view label);

// No statement row of the grid still holds its line number (true for a grid without one).
bool AllLabelled(const StringGrid& grid);

bool HasStatementRow(const StringGrid& grid);

// The statement row whose Label cell is key, compared without regard to case (a number
// such as 0100 or a label); -1 when there is none.
int FindStatementRow(const StringGrid& grid, std::string_view key);

}  // namespace korvante
