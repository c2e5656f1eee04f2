#include "model/string_grid.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace korvante {
namespace {

std::vector<Position> Columns(const StringGrid& grid) {
  std::vector<Position> columns;
  for (int r = 1; r < grid.RowCount(); ++r) columns.push_back(grid.Column(r));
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
  EXPECT_EQ(Columns(grid), (std::vector<Position>{0, 5, 15, 12}));
  grid.ShiftColumns(2, 4, -1);
  EXPECT_EQ(Columns(grid), (std::vector<Position>{0, 4, 14, 12}));
  grid.ShiftColumns(7, 0, 9);  // a line without rows
  EXPECT_EQ(Columns(grid), (std::vector<Position>{0, 4, 14, 12}));
}

TEST(StringGrid, ShiftColumnsFollowsRowsThatWereRemovedOrMoved) {
  StringGrid grid = FourRows();
  grid.ShiftColumns(2, 0, 1);  // builds the per-line index
  grid.RemoveRows(2, 1);       // rows 3 and 4 move up to 2 and 3
  grid.ShiftColumns(2, 0, 10);
  EXPECT_EQ(Columns(grid), (std::vector<Position>{0, 23, 12}));
  grid.SetPlace(3, 2, 20);  // the last row now stands on line 2
  grid.ShiftColumns(2, 0, 10);
  grid.ShiftColumns(3, 0, 100);  // no row is left on line 3
  EXPECT_EQ(Columns(grid), (std::vector<Position>{0, 33, 30}));
}

// Shifts, moved entries and rows that come and go, against every entry moved one by one:
// the shifts are gathered per line, in column order, and must give the same entries,
// also when removed characters carry an entry before one that stays.
TEST(StringGrid, GatheredShiftsGiveTheEntriesThatShiftingEachOneGives) {
  std::mt19937 random(11);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  StringGrid grid;
  grid.SetRowCount(1);
  struct Plain {
    int line;
    Position column;
  };
  std::vector<Plain> plain(1);
  for (int r = 1; r <= 60; ++r) {
    plain.push_back({below(3), below(50)});
    grid.Append({"", plain.back().line, plain.back().column, {}});
  }
  for (int step = 0; step < 2000; ++step) {
    const int kind = below(20);
    if (kind == 0) {
      int row = 1 + below(grid.RowCount() - 1);
      Position column = below(80);
      grid.SetColumn(row, column);
      plain[row].column = column;
    } else if (kind == 1 && grid.RowCount() > 10) {
      int row = 1 + below(grid.RowCount() - 1);
      grid.RemoveRows(row, 1);
      plain.erase(plain.begin() + row);
    } else if (kind == 2) {
      plain.push_back({below(3), below(50)});
      grid.Append({"", plain.back().line, plain.back().column, {}});
    } else if (kind < 8) {  // after a row's own entry, as an edit at that row moves them
      const int row = 1 + below(grid.RowCount() - 1);
      const Plain at = plain[row];
      const Position delta = below(9) - 5;
      grid.ShiftColumnsAfterRow(row, delta);
      for (auto& p : plain)
        if (&p != &plain[0] && p.line == at.line && p.column > at.column) p.column += delta;
    } else {
      int line = below(3);
      Position after = below(60);
      Position delta = below(9) - 5;
      grid.ShiftColumns(line, after, delta);
      for (auto& p : plain)
        if (&p != &plain[0] && p.line == line && p.column > after) p.column += delta;
    }
    for (int r = 1; r < grid.RowCount(); ++r) ASSERT_EQ(grid.Column(r), plain[r].column) << step << " row " << r;
  }
}

TEST(StringGrid, RemoveRowsMovesTheRowsBelowUpAndKeepsTheCurrentRowInside) {
  StringGrid grid = FourRows();
  grid.SetCurrentRow(4);
  grid.RemoveRows(1, 2);
  ASSERT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Column(1), 12);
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
    EXPECT_FALSE(grid.Row(r).HasCode());
    EXPECT_EQ(grid.Row(r).line, 0);
    EXPECT_EQ(grid.Column(r), 0);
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
