#include "window/split_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "conversion/apply.h"
#include "conversion/line_cut.h"
#include "conversion/statement_rows.h"
#include "model/text.h"
#include "support/workspace_fixture.h"
#include "window/edit_commands.h"
#include "window/label_editor.h"
#include "window/menus.h"

namespace korvante {
namespace {

std::vector<std::string> LinesOf(const RichText& text) {
  std::vector<std::string> lines;
  for (int i = 0; i < text.LineCount(); ++i) lines.emplace_back(text.Line(i));
  return lines;
}

bool GridHasOnlyOneEmptyDataRow(const StringGrid& grid) {
  return grid.RowCount() == 2 && grid.Row(1).label.empty() && !grid.Row(1).HasCode();
}

// The text that stands at a row's RowPositions entry.
std::string TextAt(const LoadedWorkspace& t, int row, std::size_t length) {
  return t.ws.conversion.sourceText.Text().substr(static_cast<std::size_t>(t.Position(row)), length);
}

std::vector<std::string> Split(LoadedWorkspace& t, const std::string& label) {
  t.ws.activeStatementRow = t.RowOf(label);
  return PopupSplitClick(t.ws, t.dialogs);
}

struct StepCase {
  int lines;
  int more;
  int step;
};

TEST(NumberingStep, ChangesAtEachEdgeOfTheTable) {
  for (auto c : {StepCase{0, 0, 10}, StepCase{998, 1, 10}, StepCase{999, 1, 5}, StepCase{1998, 1, 5},
                 StepCase{1999, 1, 4}, StepCase{2498, 1, 4}, StepCase{2499, 1, 2}, StepCase{4998, 1, 2},
                 StepCase{4999, 1, 1}, StepCase{9999, 1, 1}, StepCase{900, 100, 5}})
    EXPECT_EQ(NumberingStep(c.lines, c.more), c.step) << c.lines << " + " << c.more;
}

// A 50-line source whose tenth line is READ EMPLOYEES, referenced from line 20; line 30
// refers to line 13, a WRITE that the grid never lists.
std::vector<std::string> FiftyLines(int firstNumber) {
  std::vector<std::string> lines;
  for (int i = 0; i < 50; ++i) lines.push_back(FourDigits(firstNumber + 10 * i) + " WRITE 'LINE'");
  lines[9] = FourDigits(firstNumber + 90) + " READ EMPLOYEES";
  lines[19] = FourDigits(firstNumber + 190) + " ESCAPE BOTTOM (" + FourDigits(firstNumber + 90) + ")";
  lines[29] = FourDigits(firstNumber + 290) + " WRITE 'SEE' (" + FourDigits(firstNumber + 120) + ")";
  return lines;
}

class FiftyLineSplit : public ::testing::TestWithParam<int> {};

// Numbered from 10 nothing is renumbered (10 is not greater than the step 10); numbered
// from 100 the source is renumbered 0010, 0020, ... first. Either way the lines after the
// split continue in steps of 10, and the unlisted reference keeps its old number.
TEST_P(FiftyLineSplit, NumbersTheNewLineAndTheLinesAfterIt) {
  const int first = GetParam();
  LoadedWorkspace t(FiftyLines(first));
  const std::string key = FourDigits(first + 90);
  ASSERT_EQ(t.ws.conversion.refGrid.RowCount(), 3);
  ASSERT_TRUE(t.ApplyLabel(key, "R1."));
  EXPECT_EQ(Split(t, "R1."), std::vector<std::string>{"0310"});  // renumbered, (0120) or (0210) left

  std::vector<std::string> expected;
  for (int i = 0; i < 51; ++i) expected.push_back(FourDigits(10 * (i + 1)) + " WRITE 'LINE'");
  expected[9] = "0100 R1.";
  expected[10] = "0110 READ EMPLOYEES";
  expected[20] = "0210 ESCAPE BOTTOM (R1.)";
  expected[30] = "0310 WRITE 'SEE' (" + FourDigits(first + 120) + ")";
  EXPECT_EQ(LinesOf(t.ws.conversion.sourceText), expected);
  EXPECT_TRUE(GridHasOnlyOneEmptyDataRow(t.ws.conversion.refGrid));
  EXPECT_EQ(t.ws.view.firstVisibleLine, 8);
  EXPECT_TRUE(t.dialogs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(FirstNumbers, FiftyLineSplit, ::testing::Values(10, 100));

// A split that gives a line another number names the lines that still hold a number in
// parentheses that reads as a reference, which may now name another line; their bytes
// stay as they were. A split that renumbers no line names none.
struct NumbersLeftCase {
  const char* name;
  std::vector<std::string> source;  // one statement, 0010 or 0100, to be labelled R1.
  std::vector<std::string> split;
  std::vector<std::string> numbersLeft;
};
void PrintTo(const NumbersLeftCase& c, std::ostream* os) { *os << c.name; }

class NumbersLeftBehind : public ::testing::TestWithParam<NumbersLeftCase> {};

TEST_P(NumbersLeftBehind, AreNamedAfterASplitThatRenumbered) {
  const NumbersLeftCase& c = GetParam();
  for (bool all : {false, true}) {
    LoadedWorkspace t(c.source);
    ASSERT_TRUE(t.ApplyLabel(t.ws.conversion.refGrid.Row(1).label, "R1."));
    t.ws.activeStatementRow = 1;
    EXPECT_EQ(all ? ActionSplitAllClick(t.ws, t.dialogs) : PopupSplitClick(t.ws, t.dialogs), c.numbersLeft)
        << (all ? "Split All" : "Split");
    EXPECT_EQ(LinesOf(t.ws.conversion.sourceText), c.split);
    EXPECT_TRUE(t.dialogs.messages.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumbersLeftBehind,
    ::testing::Values(
        // A record limit, a line that is not referable and a line that does not exist; a
        // number in parentheses that the scan does not read as a reference is not named.
        NumbersLeftCase{"Renumbered",
                        {"0010 READ A", "0020 LOOP (0010)", "0030 READ (1000) B", "0040 WRITE (0020/5) ( 0070)",
                         "0050 WRITE (0000) (12345) (99) (0020"},
                        {"0010 R1.", "0020 READ A", "0030 LOOP (R1.)", "0040 READ (1000) B",
                         "0050 WRITE (0020/5) ( 0070)", "0060 WRITE (0000) (12345) (99) (0020"},
                        {"0040", "0050"}},
        NumbersLeftCase{"RenumberedFromTheStepFirst",
                        {"0100 READ A", "0110 LOOP (0100) (0900)"},
                        {"0010 R1.", "0020 READ A", "0030 LOOP (R1.) (0900)"},
                        {"0030"}},
        NumbersLeftCase{"RenumberedWithNoNumberLeft",
                        {"0010 READ A", "0020 LOOP (0010)"},
                        {"0010 R1.", "0020 READ A", "0030 LOOP (R1.)"},
                        {}},
        // The line after the split already has the number the split gives it.
        NumbersLeftCase{"NothingRenumbered",
                        {"0010 READ A", "0030 LOOP (0010) (0500)"},
                        {"0010 R1.", "0020 READ A", "0030 LOOP (R1.) (0500)"},
                        {}},
        NumbersLeftCase{"TheLastLineSplit",
                        {"0010 WRITE (0400)", "0020 READ A (0020)"},
                        {"0010 WRITE (0400)", "0020 R1.", "0030 READ A (R1.)"},
                        {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumbersLeftBehind, AreNamedInOneSentence) {
  EXPECT_EQ(NumbersLeftBehindMessage({"0120", "0340"}),
            "lines 0120,0340 still hold numbers in parentheses that read like line references; the lines "
            "were renumbered");
  EXPECT_EQ(NumbersLeftBehindMessage({"0120"}),
            "line 0120 still holds a number in parentheses that reads like a line reference; the lines were "
            "renumbered");
}

struct LineSplitCase {
  const char* statement;
  const char* labelLine;
  const char* newLine;
};

class StatementLineSplit : public ::testing::TestWithParam<LineSplitCase> {};

// The statement moves under its label; a "*" in column 6 stays in column 6.
TEST_P(StatementLineSplit, PutsTheStatementUnderItsLabel) {
  const auto& c = GetParam();
  LoadedWorkspace t({"0010 * DEMO", c.statement, "0200 LOOP (0100)"});
  ASSERT_TRUE(t.ApplyLabel("0100", "R1."));
  Split(t, "R1.");
  EXPECT_EQ(LinesOf(t.ws.conversion.sourceText),
            (std::vector<std::string>{"0010 * DEMO", c.labelLine, c.newLine, "0120 LOOP (R1.)"}));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StatementLineSplit,
    ::testing::Values(LineSplitCase{"0100 READ EMPLOYEES", "0100 R1.", "0110 READ EMPLOYEES"},
                      LineSplitCase{"0100    FIND X", "0100    R1.", "0110    FIND X"},
                      LineSplitCase{"0100 * READ X", "0100 * R1.", "0110 * READ X"},
                      LineSplitCase{"0100\tREAD X", "0100\tR1.", "0110 READ X"}));

// Three labelled groups, the third with two references.
std::vector<std::string> ThreeGroups() {
  return {"0010 READ A", "0020 ESCAPE BOTTOM (0010)", "0030 READ B", "0040 ESCAPE BOTTOM (0030)",
          "0050 READ C", "0060 ESCAPE BOTTOM (0050) (0050)"};
}

void LabelThreeGroups(LoadedWorkspace& t) {
  ASSERT_TRUE(t.ApplyLabel("0010", "R1."));
  ASSERT_TRUE(t.ApplyLabel("0030", "R2."));
  ASSERT_TRUE(t.ApplyLabel("0050", "R3."));
}

TEST(SplitAll, SplitsEveryStatementAndLeavesOneEmptyDataRow) {
  LoadedWorkspace t(ThreeGroups());
  LabelThreeGroups(t);
  ActionSplitAllClick(t.ws, t.dialogs);
  EXPECT_EQ(LinesOf(t.ws.conversion.sourceText),
            (std::vector<std::string>{"0010 R1.", "0020 READ A", "0030 ESCAPE BOTTOM (R1.)", "0040 R2.",
                                      "0050 READ B", "0060 ESCAPE BOTTOM (R2.)", "0070 R3.", "0080 READ C",
                                      "0090 ESCAPE BOTTOM (R3.) (R3.)"}));
  EXPECT_TRUE(GridHasOnlyOneEmptyDataRow(t.ws.conversion.refGrid));
  EXPECT_EQ(t.ws.activeStatementRow, 1);
  EXPECT_TRUE(t.ws.conversion.existingLabels.Contains("R2."));
  EXPECT_TRUE(t.dialogs.messages.empty());
}

TEST(SplitAll, DoesNothingWithoutAStatementRow) {
  LoadedWorkspace t({"0010 WRITE 'A'", "0020 WRITE 'B'"});
  ActionSplitAllClick(t.ws, t.dialogs);
  EXPECT_EQ(LinesOf(t.ws.conversion.sourceText), (std::vector<std::string>{"0010 WRITE 'A'", "0020 WRITE 'B'"}));
  EXPECT_TRUE(t.dialogs.messages.empty());
}

// The groups below a split one move up whole and are edited, applied and split as before.
TEST(Split, InTheMiddleOfTheGridLeavesTheGroupsBelowWorking) {
  LoadedWorkspace t(ThreeGroups());
  LabelThreeGroups(t);
  Split(t, "R2.");

  const StringGrid& grid = t.ws.conversion.refGrid;
  ASSERT_EQ(grid.RowCount(), 6);
  EXPECT_EQ(grid.Row(3).label, "R3.");
  EXPECT_EQ(CodeText(grid, t.ws.conversion.sourceText, 3), "0060 R3. READ C");
  for (int r : {4, 5}) {
    EXPECT_EQ(grid.Row(r).label, "");
    EXPECT_EQ(grid.Row(r).line, 6);
    EXPECT_EQ(CodeText(grid, t.ws.conversion.sourceText, r), "0070 ESCAPE BOTTOM (R3.) (R3.)");
  }
  for (int r : {3, 4, 5}) EXPECT_EQ(TextAt(t, r, 3), "R3.") << r;
  EXPECT_EQ(TextAt(t, 2, 3), "R1.");
  EXPECT_EQ(CodeText(grid, t.ws.conversion.sourceText, 2), "0020 ESCAPE BOTTOM (R1.)");  // above the split: untouched

  t.ws.conversion.refGrid.SetCurrentRow(5);
  ActionMenuClick(t.ws);
  EXPECT_EQ(t.ws.activeStatementRow, 3);
  EXPECT_EQ(t.ws.controls.actionEdit.caption, "Edit R3.");
  PopupEditClick(t.ws);
  EXPECT_EQ(t.ws.controls.labelEdit.caption, "R3.");
  EXPECT_EQ(t.ws.view.firstVisibleLine, 4);
  SetLabelEditText(t.ws, "c9.");
  ApplyButtonClick(t.ws, t.dialogs, Sender::User);
  EXPECT_EQ(t.ws.conversion.sourceText.Line(5), "0060 C9. READ C");
  EXPECT_EQ(t.ws.conversion.sourceText.Line(6), "0070 ESCAPE BOTTOM (C9.) (C9.)");

  ActionSplitAllClick(t.ws, t.dialogs);
  EXPECT_EQ(LinesOf(t.ws.conversion.sourceText),
            (std::vector<std::string>{"0010 R1.", "0020 READ A", "0030 ESCAPE BOTTOM (R1.)", "0040 R2.",
                                      "0050 READ B", "0060 ESCAPE BOTTOM (R2.)", "0070 C9.", "0080 READ C",
                                      "0090 ESCAPE BOTTOM (C9.) (C9.)"}));
  EXPECT_TRUE(GridHasOnlyOneEmptyDataRow(t.ws.conversion.refGrid));
}

// A reference of another group that stands after the label on the split line moves to
// the new line with its text; a later relabel then measures that line.
TEST(Split, ARowAfterTheLabelOnTheSplitLineMovesToTheNewLine) {
  LoadedWorkspace t({"0010 READ EMP", "0020 FIND VEH WITH ID = ID (0010)", "0030 ESCAPE BOTTOM (0020)"});
  ASSERT_TRUE(t.ApplyLabel("0010", "R1."));
  ASSERT_TRUE(t.ApplyLabel("0020", "F1."));
  ASSERT_EQ(t.ws.conversion.sourceText.Line(1), "0020 F1. FIND VEH WITH ID = ID (R1.)");
  Split(t, "F1.");

  ASSERT_EQ(LinesOf(t.ws.conversion.sourceText),
            (std::vector<std::string>{"0010 R1. READ EMP", "0020 F1.", "0030 FIND VEH WITH ID = ID (R1.)",
                                      "0040 ESCAPE BOTTOM (F1.)"}));
  const GridRow& reference = t.ws.conversion.refGrid.Row(2);
  EXPECT_EQ(reference.line, 2);
  EXPECT_EQ(CodeText(t.ws.conversion.refGrid, t.ws.conversion.sourceText, 2), "0030 FIND VEH WITH ID = ID (R1.)");
  EXPECT_EQ(TextAt(t, 2, 3), "R1.");

  t.ws.conversion.lineLengthThreshold = 35;
  ASSERT_TRUE(t.ApplyLabel("R1.", "LONGLABEL."));
  EXPECT_EQ(t.ws.conversion.sourceText.Line(2), "0030 FIND VEH WITH ID = ID (LONGLABEL.)");
  ASSERT_EQ(t.dialogs.messages.size(), 1u);
  EXPECT_EQ(t.dialogs.messages[0].text, "Line 0030 overflowed.");
}

std::vector<std::string> Numbered(int count, int first) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(FourDigits(first + i) + " WRITE 'LINE'");
  return lines;
}

// A split that would number a line beyond 9999 renumbers the source first, even when its
// first line is numbered with the step or less.
TEST(SplitLimit, RenumbersFirstWhenTheSplitWouldGoBeyond9999) {
  std::vector<std::string> lines{"0001 WRITE 'A'", "9980 READ X"};
  for (int i = 0; i < 6; ++i) lines.push_back(FourDigits(9981 + i) + " WRITE 'B'");
  lines.push_back("9990 ESCAPE BOTTOM (9980)");
  LoadedWorkspace t(lines);
  ASSERT_TRUE(t.ApplyLabel("9980", "R1."));
  Split(t, "R1.");

  std::vector<std::string> expected{"0010 WRITE 'A'", "0020 R1.", "0030 READ X"};
  for (int i = 0; i < 6; ++i) expected.push_back(FourDigits(40 + 10 * i) + " WRITE 'B'");
  expected.push_back("0100 ESCAPE BOTTOM (R1.)");
  EXPECT_EQ(LinesOf(t.ws.conversion.sourceText), expected);
  EXPECT_TRUE(t.dialogs.messages.empty());
}

// The READ on the second line, split with the step 10: its number decides whether the
// last line becomes 9999 or would become 10000.
std::vector<std::string> ReadBelowTheLimit(const std::string& number) {
  return {"0001 WRITE 'A'", number + " READ X", "9980 WRITE 'B'", "9990 ESCAPE BOTTOM (" + number + ")"};
}

struct EdgeCase {
  const char* name;
  bool splitAll;
  const char* number;  // the READ's line number
  std::vector<std::string> expected;
};

class SplitAtTheLimit : public ::testing::TestWithParam<EdgeCase> {};

// A last line numbered 9999 is still within four digits; one that would be 10000 makes
// the command renumber the source first.
TEST_P(SplitAtTheLimit, NumbersUpTo9999AndRenumbersBeyond) {
  const auto& c = GetParam();
  LoadedWorkspace t(ReadBelowTheLimit(c.number));
  ASSERT_TRUE(t.ApplyLabel(c.number, "R1."));
  if (c.splitAll)
    ActionSplitAllClick(t.ws, t.dialogs);
  else
    Split(t, "R1.");
  EXPECT_EQ(LinesOf(t.ws.conversion.sourceText), c.expected);
  EXPECT_TRUE(t.dialogs.messages.empty());
}

const std::vector<std::string> kSplitUpTo9999{"0001 WRITE 'A'", "9969 R1.", "9979 READ X", "9989 WRITE 'B'",
                                              "9999 ESCAPE BOTTOM (R1.)"};
const std::vector<std::string> kRenumberedFirst{"0010 WRITE 'A'", "0020 R1.", "0030 READ X", "0040 WRITE 'B'",
                                                "0050 ESCAPE BOTTOM (R1.)"};

INSTANTIATE_TEST_SUITE_P(
    Sources, SplitAtTheLimit,
    ::testing::Values(EdgeCase{"Split_9999", false, "9969", kSplitUpTo9999},
                      EdgeCase{"SplitAll_9999", true, "9969", kSplitUpTo9999},
                      EdgeCase{"Split_10000", false, "9970", kRenumberedFirst},
                      EdgeCase{"SplitAll_10000", true, "9970", kRenumberedFirst}),
    [](const auto& info) { return std::string(info.param.name); });

// Called on its own, the split of one line refuses a number beyond 9999 by itself: the
// text and the grid stay as they were.
TEST(SplitStatementLine, SplitsUpTo9999AndChangesNothingBeyond) {
  for (auto [number, splits] : {std::pair{"9969", true}, std::pair{"9970", false}}) {
    LoadedWorkspace t(ReadBelowTheLimit(number));
    ASSERT_TRUE(t.ApplyLabel(number, "R1."));
    const std::string before = t.ws.conversion.sourceText.Text();
    t.ws.activeStatementRow = t.RowOf("R1.");
    SplitStatementLine(t.ws.conversion, t.ws.activeStatementRow, 1, 10);
    if (splits) {
      EXPECT_EQ(LinesOf(t.ws.conversion.sourceText), kSplitUpTo9999);
      EXPECT_EQ(t.ws.conversion.refGrid.RowCount(), 1);
    } else {
      EXPECT_EQ(t.ws.conversion.sourceText.Text(), before);
      EXPECT_EQ(t.ws.conversion.refGrid.RowCount(), 3);
      EXPECT_EQ(t.ws.conversion.refGrid.Row(1).label, "R1.");
    }
  }
}

struct LimitCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::pair<const char*, const char*>> labels;  // key, label
  std::vector<std::pair<std::size_t, const char*>> expectedLines;
};

class SplitAllLimit : public ::testing::TestWithParam<LimitCase> {};

// Split All renumbers first when any one of its splits would go beyond 9999, also one
// that a later split numbers back below it, and one numbered on from an earlier split.
TEST_P(SplitAllLimit, RenumbersFirstWhenAnySplitWouldGoBeyond9999) {
  const auto& c = GetParam();
  LoadedWorkspace t(c.lines);
  ASSERT_LE(LineNumberField(c.lines[0]), 10);
  for (auto [key, label] : c.labels) ASSERT_TRUE(t.ApplyLabel(key, label));
  ActionSplitAllClick(t.ws, t.dialogs);

  auto result = LinesOf(t.ws.conversion.sourceText);
  ASSERT_EQ(result.size(), c.lines.size() + c.labels.size());
  for (std::size_t i = 0; i < result.size(); ++i) EXPECT_EQ(result[i].substr(0, 4), FourDigits(10 * static_cast<int>(i + 1)));
  for (auto [index, line] : c.expectedLines) EXPECT_EQ(result[index], line);
  EXPECT_TRUE(t.dialogs.messages.empty());
}

LimitCase NumberedBackBelow() {
  std::vector<std::string> lines{"0001 WRITE 'A'", "0002 READ A", "9900 READ B"};
  for (int i = 0; i < 10; ++i) lines.push_back(FourDigits(9901 + i) + " WRITE 'B'");
  lines.push_back("9950 ESCAPE BOTTOM (0002)");
  lines.push_back("9960 ESCAPE BOTTOM (9900)");
  return {"numbered_back_below", lines, {{"0002", "R1."}, {"9900", "R2."}},
          {{1, "0020 R1."}, {2, "0030 READ A"}, {3, "0040 R2."}, {4, "0050 READ B"}}};
}

// The upper statement is split first; the lower one is then numbered on from it.
LimitCase NumberedOnFromAnEarlierSplit() {
  std::vector<std::string> lines{"0001 WRITE 'A'", "9900 READ A", "9901 WRITE 'X'", "0004 READ B"};
  for (int i = 0; i < 4; ++i) lines.push_back(FourDigits(9902 + i) + " WRITE 'B'");
  lines.push_back("9906 ESCAPE BOTTOM (0004)");
  lines.push_back("9907 ESCAPE BOTTOM (9900)");
  return {"numbered_on_from_an_earlier_split", lines, {{"9900", "R1."}, {"0004", "R2."}},
          {{1, "0020 R1."}, {2, "0030 READ A"}, {4, "0050 R2."}, {5, "0060 READ B"}}};
}

INSTANTIATE_TEST_SUITE_P(Sources, SplitAllLimit,
                         ::testing::Values(NumberedBackBelow(), NumberedOnFromAnEarlierSplit()),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  bool splitAll;
};

class SplitRefused : public ::testing::TestWithParam<RefusedCase> {};

// 9999 lines numbered 0001 to 9999: no split fits even after renumbering.
TEST_P(SplitRefused, ChangesNothingWhenEvenRenumberingCannotHelp) {
  auto lines = Numbered(9999, 1);
  lines[9000] = "9001 READ X";
  lines[9100] = "9101 READ Y";
  lines[9500] = "9501 LOOP (9001) (9101)";
  LoadedWorkspace t(lines);
  ASSERT_TRUE(t.ApplyLabel("9001", "R1."));
  ASSERT_TRUE(t.ApplyLabel("9101", "R2."));
  const std::string before = t.ws.conversion.sourceText.Text();
  const int rows = t.ws.conversion.refGrid.RowCount();

  if (GetParam().splitAll)
    ActionSplitAllClick(t.ws, t.dialogs);
  else
    Split(t, "R1.");

  ASSERT_EQ(t.dialogs.messages.size(), 1u);
  EXPECT_EQ(t.dialogs.messages[0].text, "Split would number lines beyond 9999.");
  EXPECT_EQ(t.dialogs.messages[0].caption, "WARNING !!");
  EXPECT_EQ(t.ws.conversion.sourceText.Text(), before);
  EXPECT_EQ(t.ws.conversion.refGrid.RowCount(), rows);
}

INSTANTIATE_TEST_SUITE_P(Commands, SplitRefused,
                         ::testing::Values(RefusedCase{"Split", false}, RefusedCase{"SplitAll", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Split All made the plain way: one SplitStatementLine after another, the lowest
// statement row first, each renumbering the rest of the text.
void SplitAllOneByOne(Workspace& ws) {
  int statements = 0;
  for (int r = 1; r < ws.conversion.refGrid.RowCount(); ++r) statements += IsStatementRow(ws.conversion.refGrid, r);
  if (statements == 0) return;
  const int step = NumberingStep(ws.conversion.sourceText.LineCount(), statements);
  if (LineNumberField(ws.conversion.sourceText.Line(0)) > step) RenumberLines(ws.conversion, step);
  for (int round = 0; round < statements; ++round) {
    int lowest = ws.conversion.refGrid.RowCount() - 1;
    while (lowest >= 1 && !IsStatementRow(ws.conversion.refGrid, lowest)) --lowest;
    if (lowest < 1) break;
    ScrollToRowLine(ws, lowest);
    ws.activeStatementRow = lowest;
    SplitStatementLine(ws.conversion, lowest, ws.conversion.refGrid.Row(lowest).line, step);
  }
  if (ws.conversion.refGrid.RowCount() < 2) ws.conversion.refGrid.SetRowCount(2);
}

using RowState = std::tuple<std::string, std::string, int, Position>;

struct ViewState {
  std::string text;
  std::vector<std::string> colours;
  Position caret;
  int firstVisibleLine;
  std::vector<RowState> rows;
  int activeStatementRow;
};

ViewState StateOf(const Workspace& ws) {
  ViewState state{ws.conversion.sourceText.Text(), {}, ws.view.caret, ws.view.firstVisibleLine, {},
                  ws.activeStatementRow};
  // A line's colours may be held as one default byte per character or not at all.
  for (int i = 0; i < ws.conversion.sourceText.LineCount(); ++i) {
    std::string colours = ws.conversion.sourceText.LineColours(i);
    colours.resize(ws.conversion.sourceText.Line(i).size(), static_cast<char>(Colour::Default));
    state.colours.push_back(colours);
  }
  for (int r = 0; r < ws.conversion.refGrid.RowCount(); ++r) {
    const GridRow& row = ws.conversion.refGrid.Row(r);
    state.rows.emplace_back(row.label, CodeText(ws.conversion.refGrid, ws.conversion.sourceText, r), row.line, ws.conversion.refGrid.Column(r));
  }
  return state;
}

struct MixedCase {
  const char* name;
  const char* firstNumber;                // the first line's number field
  std::vector<std::pair<const char*, const char*>> labels;  // key, label
  int rowsLeft;                           // grid rows after Split All
};

// Statements listed out of text order (the lowest group in the grid is split first, the
// topmost line last), irregular numbering, indents, a "*" in column 6, references of
// other groups after the label on statement lines, and colours.
std::vector<std::string> MixedSource(const char* firstNumber) {
  return {std::string(firstNumber) + " DEFINE DATA LOCAL",
          "0007 END-DEFINE",
          "0008 IF #A ESCAPE BOTTOM (0010) (0050) (0012)",
          "0010 READ EMPLOYEES BY NAME = (0050)",
          "0012   FIND VEH WITH ID = ID (0010)",
          "0050 * REPEAT",
          "0051     IF X ESCAPE BOTTOM (0012) (0050)",
          "0200 WRITE 'A' (0150)",
          "0300 END-REPEAT",
          "0410 LOOP (0010) (0012)"};
}

class SplitAllInOnePass : public ::testing::TestWithParam<MixedCase> {};

TEST_P(SplitAllInOnePass, LeavesWhatOneSplitAfterAnotherLeaves) {
  const auto& c = GetParam();
  LoadedWorkspace atOnce(MixedSource(c.firstNumber));
  LoadedWorkspace oneByOne(MixedSource(c.firstNumber));
  for (auto* t : {&atOnce, &oneByOne})
    for (auto [key, label] : c.labels) ASSERT_TRUE(t->ApplyLabel(key, label));
  const std::string before = atOnce.ws.conversion.sourceText.Text();

  ActionSplitAllClick(atOnce.ws, atOnce.dialogs);
  SplitAllOneByOne(oneByOne.ws);

  ViewState expected = StateOf(oneByOne.ws);
  ViewState actual = StateOf(atOnce.ws);
  EXPECT_NE(actual.text, before);
  EXPECT_EQ(actual.text, expected.text);
  EXPECT_EQ(actual.colours, expected.colours);
  EXPECT_EQ(actual.caret, expected.caret);
  EXPECT_EQ(actual.firstVisibleLine, expected.firstVisibleLine);
  EXPECT_EQ(actual.rows, expected.rows);
  EXPECT_EQ(actual.activeStatementRow, expected.activeStatementRow);
  EXPECT_EQ(static_cast<int>(actual.rows.size()), c.rowsLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SplitAllInOnePass,
    ::testing::Values(
        MixedCase{"kept_numbers", "0005", {{"0050", "L1."}, {"0010", "R1."}, {"0012", "F1."}}, 2},
        MixedCase{"renumbered", "0100", {{"0050", "L1."}, {"0010", "READ-LONG."}, {"0012", "F1."}}, 2},
        // The unlabelled statement in the middle of the grid cannot be split: the run
        // ends there, and the rows above the split group stay, moved with their text.
        MixedCase{"stalled", "0005", {{"0010", "R1."}, {"0012", "F1."}}, 9}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvante
