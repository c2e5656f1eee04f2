#include "platform/string_grid.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvante {
namespace {

std::vector<int> Columns(const StringGrid& grid) {
  std::vector<int> columns;
  for (int r = 1; r < grid.RowCount(); ++r) columns.push_back(grid.Row(r).column);
  return columns;
}

// A statement on line 0 with references at columns 5 and 12 of line 2, and one at
// column 12 of line 3.
StringGrid FourRows() {
  StringGrid grid;
  grid.SetRowCount(1);
  grid.Append({"0100", 0, 0, {}});
  grid.Append({"", 2, 5, {}});
  grid.Append({"", 2, 12, {}});
  grid.Append({"", 3, 12, {}});
  return grid;
}

TEST(StringGrid, ShiftColumnsMovesOnlyTheEntriesAfterTheColumnOnThatLine) {
  StringGrid grid = FourRows();
  grid.ShiftColumns(2, 5, 3);  // the entry at column 5 itself stays
  EXPECT_EQ(Columns(grid), (std::vector<int>{0, 5, 15, 12}));
  grid.ShiftColumns(2, 4, -1);
  EXPECT_EQ(Columns(grid), (std::vector<int>{0, 4, 14, 12}));
  grid.ShiftColumns(7, 0, 9);  // a line without rows
  EXPECT_EQ(Columns(grid), (std::vector<int>{0, 4, 14, 12}));
}

TEST(StringGrid, ShiftColumnsFollowsRowsThatWereRemovedOrMoved) {
  StringGrid grid = FourRows();
  grid.ShiftColumns(2, 0, 1);  // builds the per-line index
  grid.RemoveRows(2, 1);       // rows 3 and 4 move up to 2 and 3
  grid.ShiftColumns(2, 0, 10);
  EXPECT_EQ(Columns(grid), (std::vector<int>{0, 23, 12}));
  grid.SetPlace(3, 2, 20);  // the last row now stands on line 2
  grid.ShiftColumns(2, 0, 10);
  grid.ShiftColumns(3, 0, 100);  // no row is left on line 3
  EXPECT_EQ(Columns(grid), (std::vector<int>{0, 33, 30}));
}

TEST(StringGrid, RemoveRowsMovesTheRowsBelowUpAndKeepsTheCurrentRowInside) {
  StringGrid grid = FourRows();
  grid.SetCurrentRow(4);
  grid.RemoveRows(1, 2);
  ASSERT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Row(1).column, 12);
  EXPECT_EQ(grid.Row(1).line, 2);
  EXPECT_EQ(grid.Row(2).line, 3);
  EXPECT_EQ(grid.CurrentRow(), 2);
}

TEST(StringGrid, SetRowCountAddsEmptyRowsAndDropsTheRest) {
  StringGrid grid = FourRows();
  grid.Label(0) = "Label";
  grid.SetRowCount(2);
  ASSERT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.Row(0).label, "Label");
  EXPECT_EQ(grid.Row(1).label, "0100");
  grid.ClearRow(1);
  grid.SetRowCount(3);
  for (int r = 1; r < 3; ++r) {
    EXPECT_EQ(grid.Row(r).label, "");
    EXPECT_FALSE(grid.Row(r).code);
    EXPECT_EQ(grid.Row(r).line, 0);
    EXPECT_EQ(grid.Row(r).column, 0);
  }
}

TEST(StringGrid, RowPositionIsTheRowsColumnFromTheStartOfItsLine) {
  RichText text;
  text.SetLines({"0100 READ X", "0150 Y", "0200 A (0100) (0100)", "0300 B (0100) (0100)"});
  StringGrid grid = FourRows();
  EXPECT_EQ(RowPosition(grid, text, 0), 0);
  EXPECT_EQ(RowPosition(grid, text, 1), 0);
  EXPECT_EQ(RowPosition(grid, text, 2), 26);
  EXPECT_EQ(RowPosition(grid, text, 4), 55);

  text.Replace(5, 4, "R1. READ");  // a longer line 0 moves every later line's rows
  EXPECT_EQ(RowPosition(grid, text, 1), 0);
  EXPECT_EQ(RowPosition(grid, text, 2), 30);
  EXPECT_EQ(RowPosition(grid, text, 4), 59);
}

}  // namespace
}  // namespace korvante
