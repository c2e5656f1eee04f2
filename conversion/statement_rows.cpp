// Reading the reference grid.
#include "conversion/statement_rows.h"

#include "model/text.h"

namespace korvante {

int StatementRowOf(const StringGrid& grid, int row) {
  if (row >= grid.RowCount()) return -1;
  for (int r = row; r >= 1; --r)
    if (IsStatementRow(grid, r)) return r;
  return -1;
}

int GroupEnd(const StringGrid& grid, int statementRow) {
  int end = statementRow + 1;
  while (end < grid.RowCount() && grid.Row(end).label.empty()) ++end;
  return end;
}

// No integer is empty or ends in the full stop of a label: most cells need no parsing.
bool IsNumberedLabel(std::string_view label) {
  return !label.empty() && label.back() != '.' && StrToIntDef(label, 0) > 0;
}

bool AllLabelled(const StringGrid& grid) {
  for (int r = 1; r < grid.RowCount(); ++r)
    if (IsStatementRow(grid, r) && IsNumberedLabel(grid.Row(r).label)) return false;
  return true;
}

bool HasStatementRow(const StringGrid& grid) {
  for (int r = 1; r < grid.RowCount(); ++r)
    if (IsStatementRow(grid, r)) return true;
  return false;
}

int FindStatementRow(const StringGrid& grid, std::string_view key) {
  for (int r = 1; r < grid.RowCount(); ++r)
    if (IsStatementRow(grid, r) && EqualsIgnoreCase(grid.Row(r).label, key)) return r;
  return -1;
}

}  // namespace korvante
