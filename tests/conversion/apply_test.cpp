#include "conversion/apply.h"
#include "window/edit_commands.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>

#include "analysis/source_loading.h"
#include "app/main_window_commands.h"
#include "conversion/statement_rows.h"
#include "model/text.h"
#include "platform/files.h"
#include "support/workspace_fixture.h"
#include "window/label_editor.h"
#include "window/source_commands.h"
#include "window/split_commands.h"

namespace korvante {
namespace {

TEST(Apply, FirstLabellingWritesTheLabelAndReplacesEveryReference) {
  LoadedWorkspace t({"0100 READ EMPLOYEES", "0200 ESCAPE BOTTOM (0100)", "0300 AT END OF DATA (0100)"});
  ASSERT_EQ(t.ws.conversion.refGrid.RowCount(), 4);
  EXPECT_EQ(t.Position(2), 41);
  EXPECT_EQ(t.Position(3), 69);

  ASSERT_TRUE(t.ApplyLabel("0100", "R1."));

  EXPECT_EQ(t.ws.conversion.sourceText.Text(),
            CrLf({"0100 R1. READ EMPLOYEES", "0200 ESCAPE BOTTOM (R1.)", "0300 AT END OF DATA (R1.)"}));
  EXPECT_EQ(t.Position(1), 5);
  EXPECT_EQ(t.Position(2), 45);
  EXPECT_EQ(t.Position(3), 72);
  EXPECT_EQ(t.ws.conversion.refGrid.Row(1).label, "R1.");
  EXPECT_EQ(CodeText(t.ws.conversion.refGrid, t.ws.conversion.sourceText, 1), "0100 R1. READ EMPLOYEES");
  EXPECT_EQ(CodeText(t.ws.conversion.refGrid, t.ws.conversion.sourceText, 3), "0300 AT END OF DATA (R1.)");
  EXPECT_TRUE(t.ws.conversion.existingLabels.Contains("R1."));
  EXPECT_EQ(t.ws.conversion.existingLabels.ObjectOf("R1."), nullptr);
  EXPECT_EQ(t.ws.view.caret, 5);
  EXPECT_TRUE(t.dialogs.messages.empty());
  EXPECT_FALSE(t.ws.controls.labelEdit.visible);
  EXPECT_FALSE(t.ws.controls.applyButton.visible);
}

TEST(Apply, ColoursTheInsertedLabelGreenAndKeepsTheReferenceRed) {
  LoadedWorkspace t({"0100 READ EMPLOYEES", "0200 ESCAPE BOTTOM (0100)"});
  ASSERT_TRUE(t.ApplyLabel("0100", "R1."));
  const RichText& text = t.ws.conversion.sourceText;
  EXPECT_EQ(text.ColourAt(0), Colour::Blue);
  for (int i = 5; i < 8; ++i) EXPECT_EQ(text.ColourAt(i), Colour::Green) << i;
  EXPECT_EQ(text.ColourAt(8), Colour::Default);
  int ref = t.Position(2);
  for (int i = ref; i < ref + 3; ++i) EXPECT_EQ(text.ColourAt(i), Colour::Red) << i;
  EXPECT_EQ(text.ColourAt(ref + 3), Colour::Default);
}

struct InsertionCase {
  const char* line;
  const char* labelled;
};

class InsertionPoint : public ::testing::TestWithParam<InsertionCase> {};

// The label lands in front of the statement's first word.
TEST_P(InsertionPoint, IsTheFirstWordOfTheStatement) {
  LoadedWorkspace t({"0010 * DEMO", GetParam().line, "0300 LOOP (0100)"});
  ASSERT_TRUE(t.ApplyLabel("0100", "R1."));
  EXPECT_EQ(t.ws.conversion.sourceText.Line(1), GetParam().labelled);
  EXPECT_EQ(t.ws.conversion.sourceText.Line(2), "0300 LOOP (R1.)");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InsertionPoint,
    ::testing::Values(InsertionCase{"0100 READ EMPLOYEES", "0100 R1. READ EMPLOYEES"},
                      InsertionCase{"0100    FIND X", "0100    R1. FIND X"},
                      InsertionCase{"0100   FOR #I = 1 TO 10", "0100   R1. FOR #I = 1 TO 10"},
                      InsertionCase{"0100 * READ X", "0100 * R1. READ X"},
                      InsertionCase{"0100 **READ EMP", "0100 **R1. READ EMP"},
                      InsertionCase{"0100 \tREAD X", "0100 \tR1. READ X"},
                      InsertionCase{"0100\tREAD X", "0100\tR1. READ X"}));

TEST(Apply, RelabellingReplacesTheLabelEverywhereAndSwapsExistingLabels) {
  LoadedWorkspace t({"0100 READ EMPLOYEES", "0200 ESCAPE BOTTOM (0100)", "0300 LOOP (0100)"});
  ASSERT_TRUE(t.ApplyLabel("0100", "R1."));
  ASSERT_TRUE(t.ApplyLabel("R1.", "LONGER."));
  EXPECT_EQ(t.ws.conversion.sourceText.Text(),
            CrLf({"0100 LONGER. READ EMPLOYEES", "0200 ESCAPE BOTTOM (LONGER.)", "0300 LOOP (LONGER.)"}));
  EXPECT_FALSE(t.ws.conversion.existingLabels.Contains("R1."));
  EXPECT_TRUE(t.ws.conversion.existingLabels.Contains("LONGER."));
  EXPECT_EQ(t.Position(1), 5);
  EXPECT_EQ(t.Position(2), 27 + 2 + 20);
  EXPECT_EQ(t.ws.conversion.refGrid.Row(1).label, "LONGER.");
  // The new text keeps the colours of what it replaced.
  EXPECT_EQ(t.ws.conversion.sourceText.ColourAt(5), Colour::Green);
  EXPECT_EQ(t.ws.conversion.sourceText.ColourAt(t.Position(2)), Colour::Red);
}

TEST(Apply, RelabelToTheSameLengthMovesNoPosition) {
  LoadedWorkspace t({"0100 READ EMPLOYEES", "0200 LOOP (0100) (0100)", "0300 READ X", "0400 LOOP (0300)"});
  ASSERT_TRUE(t.ApplyLabel("0100", "R1."));
  std::vector<int> before;
  for (int r = 1; r < t.ws.conversion.refGrid.RowCount(); ++r) before.push_back(t.Position(r));
  ASSERT_TRUE(t.ApplyLabel("R1.", "R2."));
  for (int r = 1; r < t.ws.conversion.refGrid.RowCount(); ++r) EXPECT_EQ(t.Position(r), before[r - 1]) << r;
  EXPECT_EQ(t.ws.conversion.sourceText.Line(1), "0200 LOOP (R2.) (R2.)");
}

TEST(Apply, KeepsPositionsOfOtherGroupsOnAnEditedLineTrue) {
  LoadedWorkspace t({"0100 READ A", "0200 READ B", "0300 LOOP (0100) (0200)"});
  ASSERT_TRUE(t.ApplyLabel("0100", "FIRST."));
  int second = t.RowOf("0200");
  int referenceToSecond = second + 1;
  EXPECT_EQ(t.ws.conversion.sourceText.At(t.Position(referenceToSecond)), '0');
  ASSERT_TRUE(t.ApplyLabel("0200", "B."));
  EXPECT_EQ(t.ws.conversion.sourceText.Line(2), "0300 LOOP (FIRST.) (B.)");
  EXPECT_EQ(CodeText(t.ws.conversion.refGrid, t.ws.conversion.sourceText, referenceToSecond), "0300 LOOP (FIRST.) (B.)");
}

// A cell shows its line as it stood when the row last showed it: a line shared with
// another group keeps its earlier text in that group's cell, while a line that one row
// shows alone follows each of that row's edits.
TEST(Apply, CellsShowTheirLineAsLastShownThroughRepeatedEdits) {
  LoadedWorkspace t({"0100 READ A", "0200 READ B", "0300 LOOP (0100) (0200)", "0400 ESCAPE TOP (0200)"});
  const int toSecond = t.RowOf("0200") + 1;
  ASSERT_TRUE(t.ApplyLabel("0100", "FIRST."));
  ASSERT_TRUE(t.ApplyLabel("FIRST.", "F."));
  EXPECT_EQ(CodeText(t.ws.conversion.refGrid, t.ws.conversion.sourceText, t.RowOf("F.") + 1), "0300 LOOP (F.) (0200)");
  EXPECT_EQ(CodeText(t.ws.conversion.refGrid, t.ws.conversion.sourceText, toSecond), "0300 LOOP (0100) (0200)");

  ASSERT_TRUE(t.ApplyLabel("0200", "B."));
  ASSERT_TRUE(t.ApplyLabel("B.", "SECOND."));
  EXPECT_EQ(CodeText(t.ws.conversion.refGrid, t.ws.conversion.sourceText, t.RowOf("F.")), "0100 F. READ A");
  EXPECT_EQ(CodeText(t.ws.conversion.refGrid, t.ws.conversion.sourceText, t.RowOf("F.") + 1), "0300 LOOP (F.) (0200)");
  EXPECT_EQ(CodeText(t.ws.conversion.refGrid, t.ws.conversion.sourceText, toSecond), "0300 LOOP (F.) (SECOND.)");
  EXPECT_EQ(CodeText(t.ws.conversion.refGrid, t.ws.conversion.sourceText, toSecond + 1), "0400 ESCAPE TOP (SECOND.)");
  EXPECT_EQ(t.ws.conversion.sourceText.Line(2), "0300 LOOP (F.) (SECOND.)");
}

TEST(LabelEditor, NormalisesAndOffersApplyOnlyForAnAcceptableLabel) {
  LoadedWorkspace t({"0100 DEFINE DATA", "0200 END-DEFINE", "0300 R7. READ X", "0400 READ Y", "0500 LOOP (0400)"});
  struct Typed {
    const char* text;
    bool offered;
    const char* shown;
  };
  for (auto typed : {Typed{"r1.", true, "R1."}, Typed{"  r1. ", true, "R1."}, Typed{"R7.", false, "R7."},
                     Typed{"r7.", false, "r7."}, Typed{"R1", false, "R1"}, Typed{"", false, ""},
                     Typed{"1A.", false, "1A."},
                     // of any length
                     Typed{"r23456789012345678901234567890123456789.", true,
                           "R23456789012345678901234567890123456789."}}) {
    SetLabelEditText(t.ws, typed.text);
    EXPECT_EQ(t.ws.controls.applyButton.enabled, typed.offered) << typed.text;
    EXPECT_EQ(t.ws.controls.applyButton.visible, typed.offered) << typed.text;
    EXPECT_EQ(t.ws.controls.labelEdit.caption, typed.shown) << typed.text;
  }
}

TEST(Apply, DoesNothingButCloseTheEditorWithoutAStatementRow) {
  LoadedWorkspace t({"0100 READ EMPLOYEES", "0200 LOOP (0100)"});
  t.ws.activeStatementRow = 2;  // a reference row
  OpenLabelEditor(t.ws, "R1.");
  ApplyButtonClick(t.ws, t.dialogs, Sender::User);
  EXPECT_EQ(t.ws.conversion.sourceText.Line(0), "0100 READ EMPLOYEES");
  EXPECT_FALSE(t.ws.controls.labelEdit.visible);
  t.ws.activeStatementRow = 7;  // beyond the grid
  ApplyButtonClick(t.ws, t.dialogs, Sender::None);
  EXPECT_EQ(t.ws.conversion.sourceText.Line(1), "0200 LOOP (0100)");
}

// A statement referenced from count lines of its own.
std::vector<std::string> ReferencedFrom(int count) {
  std::vector<std::string> lines = {"0100 READ X"};
  for (int i = 0; i < count; ++i) lines.push_back(std::to_string(1000 + i) + " LOOP (0100)");
  return lines;
}

// The text an Apply makes may be as large as the largest source a load reads, not larger.
// A first labelling puts the label and a blank in front of the statement and the label in
// place of each of the 63 numbers: a label one character longer makes the text 64 larger.
TEST(Apply, MakesTheTextAsLargeAsTheLargestSourceButNoLarger) {
  constexpr std::size_t kReferences = 63;
  constexpr std::size_t kLongest = (std::size_t{1} << 20) - 1024;  // fills the text to the byte
  std::vector<std::string> lines = ReferencedFrom(kReferences);
  const std::size_t growth = kLongest + 1 + kReferences * (kLongest - 4);
  const std::size_t padding = kLargestReadableFile - growth - CrLf(lines).size() - std::string("0050 *\r\n").size();
  lines.insert(lines.begin(), "0050 *" + std::string(padding, 'P'));
  LoadedWorkspace t(lines);
  ASSERT_EQ(t.ws.conversion.sourceText.Length(), static_cast<Position>(kLargestReadableFile - growth));
  t.ws.conversion.lineLengthThreshold = 1 << 30;  // no line overflows

  const std::string tooLong = "R" + std::string(kLongest - 1, 'Q') + ".";
  ASSERT_TRUE(t.ApplyLabel("0100", tooLong));
  ASSERT_EQ(t.dialogs.messages.size(), 1u);
  EXPECT_EQ(t.dialogs.messages[0].text,
            "Line 0100 was not labelled: its label would make the source larger than 64 MB, "
            "the largest source that can be loaded.");
  EXPECT_EQ(t.dialogs.messages[0].caption, "WARNING !!");
  EXPECT_EQ(t.ws.conversion.sourceText.Text(), CrLf(lines));
  EXPECT_EQ(t.ws.conversion.refGrid.Row(t.RowOf("0100")).label, "0100");
  EXPECT_FALSE(t.ws.conversion.existingLabels.Contains(tooLong));
  EXPECT_TRUE(t.ws.controls.labelEdit.visible);  // to take a shorter label
  EXPECT_EQ(t.ws.controls.labelEdit.caption, tooLong);

  const std::string longest = "R" + std::string(kLongest - 2, 'Q') + ".";
  ASSERT_TRUE(t.ApplyLabel("0100", longest));
  EXPECT_EQ(t.ws.conversion.sourceText.Length(), static_cast<Position>(kLargestReadableFile));
  EXPECT_EQ(t.ws.conversion.sourceText.Line(1), "0100 " + longest + " READ X");
  EXPECT_EQ(t.ws.conversion.sourceText.Line(2), "1000 LOOP (" + longest + ")");
  EXPECT_EQ(t.dialogs.messages.size(), 1u);
  EXPECT_FALSE(t.ws.controls.labelEdit.visible);

  // Relabelling the statement and its 63 references: shorter is no trouble, and from
  // there the text may grow again by 64 characters a character of label, up to the limit.
  ASSERT_TRUE(t.ApplyLabel(longest, "R1."));
  EXPECT_EQ(t.ws.conversion.sourceText.Line(2), "1000 LOOP (R1.)");
  const std::size_t room = kLargestReadableFile - static_cast<std::size_t>(t.ws.conversion.sourceText.Length());
  ASSERT_EQ(room % (kReferences + 1), 0u);
  const std::string past = "R" + std::string(room / (kReferences + 1) + 2, 'Q') + ".";
  ASSERT_TRUE(t.ApplyLabel("R1.", past));
  EXPECT_EQ(t.dialogs.messages.size(), 2u);
  EXPECT_EQ(t.ws.conversion.refGrid.Row(t.RowOf("R1.")).label, "R1.");
  const std::string filling = "R" + std::string(room / (kReferences + 1) + 1, 'Q') + ".";
  ASSERT_TRUE(t.ApplyLabel("R1.", filling));
  EXPECT_EQ(t.ws.conversion.sourceText.Length(), static_cast<Position>(kLargestReadableFile));
  EXPECT_EQ(t.dialogs.messages.size(), 2u);
}

std::string Padded(std::string line, std::size_t length) {
  line.resize(length, ' ');
  return line;
}

TEST(Overflow, IsReportedOnlyAboveTheThreshold) {
  // The statement line grows by four characters with R1. and its blank.
  for (auto [length, warned] : {std::pair{72u, false}, std::pair{73u, true}}) {
    LoadedWorkspace t({Padded("0100 READ X", length) + "Z", "0200 LOOP (0100)"});
    ASSERT_TRUE(t.ApplyLabel("0100", "R1."));
    EXPECT_EQ(t.ws.conversion.sourceText.Line(0).size(), length + 5);
    if (warned) {
      ASSERT_EQ(t.dialogs.messages.size(), 1u);
      EXPECT_EQ(t.dialogs.messages[0].text, "Line 0100 overflowed.");
      EXPECT_EQ(t.dialogs.messages[0].caption, "WARNING !!");
    } else {
      EXPECT_TRUE(t.dialogs.messages.empty());
    }
  }
}

TEST(Overflow, ListsEveryOverflowingEditInOrder) {
  LoadedWorkspace t({"0100 READ X", Padded("0300 LOOP (0100)", 76), Padded("0450 LOOP (0100)", 77)});
  t.ws.conversion.lineLengthThreshold = 77;
  ASSERT_TRUE(t.ApplyLabel("0100", "LONGLABEL."));
  ASSERT_EQ(t.dialogs.messages.size(), 1u);
  EXPECT_EQ(t.dialogs.messages[0].text, "Lines 0300,0450 overflowed.");
}

TEST(Overflow, SilentApplyReturnsTheLinesAndShowsNothing) {
  LoadedWorkspace t({"0100 READ X", Padded("0300 LOOP (0100) (0100)", 76)});
  t.ws.activeStatementRow = 1;
  OpenLabelEditor(t.ws, "LONGLABEL.");
  auto overflowed = ApplyButtonClick(t.ws, t.dialogs, Sender::None);
  EXPECT_TRUE(t.dialogs.messages.empty());
  EXPECT_EQ(overflowed.status, ApplyOutcome::Status::Applied);
  EXPECT_EQ(overflowed.overflowed.Joined(","), "0300,0300");
  EXPECT_EQ(overflowed.overflowed.size(), 2u);
  EXPECT_TRUE(t.ws.controls.labelEdit.visible);
}

// The texts of the boxes shown, one a line.
std::string MessagesShown(const ScriptedDialogs& dialogs) {
  std::string shown;
  for (const auto& message : dialogs.messages) shown += (shown.empty() ? "" : "\n") + message.text;
  return shown;
}

struct CompactionCase {
  const char* name;
  const char* line;       // the referenced statement's line
  int threshold;
  const char* expected;   // the line after R1. was applied
  const char* warning;    // the overflow warning shown, "" for none
};

class Compaction : public ::testing::TestWithParam<CompactionCase> {};

// The overflow is judged on the line as compaction left it.
TEST_P(Compaction, RemovesBlanksAroundTheComment) {
  const auto& c = GetParam();
  LoadedWorkspace t({c.line, "0200 LOOP (0100)"});
  t.ws.conversion.lineLengthThreshold = c.threshold;
  ASSERT_TRUE(t.ApplyLabel("0100", "R1."));
  EXPECT_EQ(t.ws.conversion.sourceText.Line(0), c.expected);
  EXPECT_EQ(t.Position(2), static_cast<int>(std::string(c.expected).size()) + 2 + 11);
  EXPECT_EQ(MessagesShown(t.dialogs), c.warning);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Compaction,
    ::testing::Values(
        CompactionCase{"example", "0100 READ X     /*  NOTE", 25, "0100 R1. READ X /*  NOTE", ""},
        CompactionCase{"quoted", "0100 READ 'A     /*  B'", 20, "0100 R1. READ 'A     /*  B'",
                       "Line 0100 overflowed."},
        CompactionCase{"one_before_none_after", "0100 READ X /*NOTE", 20, "0100 R1. READ X /*NOTE",
                       "Line 0100 overflowed."},
        CompactionCase{"one_before_one_after", "0100 READ X /* NOTE", 20, "0100 R1. READ X /*NOTE",
                       "Line 0100 overflowed."},
        CompactionCase{"below_threshold", "0100 READ X     /*  NOTE", 77, "0100 R1. READ X     /*  NOTE", ""},
        CompactionCase{"both_sides", "0100 READ X  /*   NOTE", 20, "0100 R1. READ X /*NOTE",
                       "Line 0100 overflowed."},
        // 24 characters after the label, 22 once compacted.
        CompactionCase{"compacted_back_to_the_threshold", "0100 READ X  /* NOTE", 22, "0100 R1. READ X /*NOTE",
                       ""},
        CompactionCase{"compacted_and_still_over", "0100 READ X  /* NOTE", 21, "0100 R1. READ X /*NOTE",
                       "Line 0100 overflowed."},
        // 28 characters after the label.
        CompactionCase{"exactly_at_the_threshold", "0100 READ X     /*  NOTE", 28,
                       "0100 R1. READ X     /*  NOTE", ""},
        CompactionCase{"one_over_the_threshold", "0100 READ X     /*  NOTE", 27, "0100 R1. READ X /*  NOTE", ""},
        // A "/*" counts as inside a string only when a quote before it is left open and
        // one after it could close it.
        CompactionCase{"open_quote_never_closed", "0100 READ 'A     /*  B", 22, "0100 R1. READ 'A /*  B", ""},
        CompactionCase{"closed_quote_before", "0100 READ 'A'     /*  'B'", 25, "0100 R1. READ 'A' /*  'B'", ""},
        CompactionCase{"third_quote_open", "0100 READ 'A' 'B     /*  C'", 25, "0100 R1. READ 'A' 'B     /*  C'",
                       "Line 0100 overflowed."}),
    [](const auto& info) { return std::string(info.param.name); });

struct RelabelCase {
  const char* name;
  const char* label;     // replacing R1.
  const char* expected;  // the reference line, already over the threshold before
  const char* warning;
};

class RelabelOverTheThreshold : public ::testing::TestWithParam<RelabelCase> {};

// Only a line that the relabel lengthened is compacted and checked.
TEST_P(RelabelOverTheThreshold, ChecksOnlyALineThatGrew) {
  const auto& c = GetParam();
  LoadedWorkspace t({"0100 READ X", "0200 LOOP (0100)     /*  NOTE"});
  ASSERT_TRUE(t.ApplyLabel("0100", "R1."));
  t.ws.conversion.lineLengthThreshold = 20;
  ASSERT_EQ(t.ws.conversion.sourceText.Line(1), "0200 LOOP (R1.)     /*  NOTE");
  ASSERT_TRUE(t.ApplyLabel("R1.", c.label));
  EXPECT_EQ(t.ws.conversion.sourceText.Line(1), c.expected);
  EXPECT_EQ(MessagesShown(t.dialogs), c.warning);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, RelabelOverTheThreshold,
    ::testing::Values(RelabelCase{"same_length", "R2.", "0200 LOOP (R2.)     /*  NOTE", ""},
                      RelabelCase{"shorter", "R.", "0200 LOOP (R.)     /*  NOTE", ""},
                      RelabelCase{"longer", "R12.", "0200 LOOP (R12.)    /*  NOTE", "Line 0200 overflowed."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Compaction, AReferenceInsideACompactedCommentStillPointsAtItsNumber) {
  LoadedWorkspace t({"0100 READ X      /*   SEE (0200)", "0200 READ Y", "0300 LOOP (0100)", "0400 LOOP (0200)"});
  t.ws.conversion.lineLengthThreshold = 30;
  ASSERT_TRUE(t.ApplyLabel("0100", "R1."));
  EXPECT_EQ(t.ws.conversion.sourceText.Line(0), "0100 R1. READ X  /*   SEE (0200)");
  int reference = t.RowOf("0200") + 1;
  EXPECT_EQ(t.ws.conversion.sourceText.Text().substr(t.Position(reference), 4), "0200");
  ASSERT_TRUE(t.ApplyLabel("0200", "R2."));
  EXPECT_EQ(t.ws.conversion.sourceText.Line(0), "0100 R1. READ X  /*   SEE (R2.)");
}

TEST(Apply, AfterClearOrASplitActsOnNoStatement) {
  LoadedWorkspace t({"0010 READ A", "0020 READ B", "0030 LOOP (0010) (0020)"});
  ASSERT_TRUE(t.ApplyLabel("0010", "A1."));
  ASSERT_TRUE(t.ApplyLabel("0020", "B1."));
  // The editor is open on A1. when its group is split off; Apply must not relabel B1.
  t.ws.activeStatementRow = t.RowOf("A1.");
  OpenLabelEditor(t.ws, "NEW.");
  PopupSplitClick(t.ws, t.dialogs);
  ApplyButtonClick(t.ws, t.dialogs, Sender::User);
  EXPECT_EQ(t.ws.conversion.refGrid.Row(1).label, "B1.");
  EXPECT_FALSE(t.ws.conversion.existingLabels.Contains("NEW."));
  EXPECT_FALSE(t.ws.controls.labelEdit.visible);

  FileClearClick(t.ws);
  LoadSourceFile(t.ws, t.dialogs, t.dir.PathOf("source.txt"));
  OpenLabelEditor(t.ws, "NEW.");
  ApplyButtonClick(t.ws, t.dialogs, Sender::User);
  EXPECT_EQ(t.ws.conversion.refGrid.Row(1).label, "0010");
}

// The Apply of a label to the statement 0100 whose references stand on one line, worked
// out on a plain string one edit at a time: each reference becomes the label, and a line
// lengthened past the threshold gives back the blanks around its first "/*" (all but one in
// front of it, then those after it) unless the comment opens inside a quoted string; a
// lengthened line still past the threshold counts as one overflow.
struct OneEditAtATime {
  std::string line;
  int threshold;
  std::vector<std::string> shown;  // the line as each reference's edit left it
  int overflows = 0;

  void Apply(const std::string& label) {
    std::size_t cursor = 0;
    for (;;) {
      const std::size_t found = line.find("(0100)", cursor);
      if (found == std::string::npos) break;
      const std::size_t before = line.size();
      line.replace(found + 1, 4, label);
      cursor = found + 1 + label.size();
      if (line.size() > before) {
        if (static_cast<int>(line.size()) > threshold) Compact(line.size() - before, cursor);
        if (static_cast<int>(line.size()) > threshold) ++overflows;
      }
      shown.push_back(line);
    }
  }

  void Compact(std::size_t toWin, std::size_t& cursor) {
    const std::size_t comment = line.find("/*");
    if (comment == std::string::npos) return;
    std::size_t codeEnd = comment;
    while (codeEnd > 0 && line[codeEnd - 1] == ' ') --codeEnd;
    std::size_t commentStart = comment + 2;
    while (commentStart < line.size() && line[commentStart] == ' ') ++commentStart;
    const auto quotes = std::count(line.begin(), line.begin() + codeEnd, '\'');
    if (quotes % 2 == 1 && std::count(line.begin() + commentStart, line.end(), '\'') >= 1) return;
    const std::size_t before = comment - codeEnd, after = commentStart - comment - 2;
    if (before + after < 2) return;
    auto remove = [&](std::size_t at, std::size_t count) {
      line.erase(at, count);
      if (at < cursor) cursor -= count;
    };
    std::size_t commentAt = comment;
    if (before >= 2) {
      const std::size_t removed = std::min(before - 1, toWin);
      remove(codeEnd + 1, removed);
      toWin -= removed;
      commentAt -= removed;
    }
    if (after >= 1 && toWin > 0) remove(commentAt + 2, std::min(after, toWin));
  }
};

struct OneLineCase {
  const char* name;
  const char* code;       // the line up to its references
  int codeReferences;
  int blanksBefore;       // in front of the "/*"
  const char* comment;    // from the "/*" on, before the references inside it
  int commentReferences;
  const char* label;
};

class ManyReferencesOnOneLine : public ::testing::TestWithParam<OneLineCase> {};

// However many references an Apply edits on one line, each row's cell shows the line as
// its own edit left it, each row points at its label, and the line ends as the edits
// made one after another leave it, with one overflow reported per overflowing edit.
TEST_P(ManyReferencesOnOneLine, EndsAsEditsMadeOneAtATime) {
  const auto& c = GetParam();
  std::string line = c.code;
  for (int i = 0; i < c.codeReferences; ++i) line += " (0100)";
  line += std::string(static_cast<std::size_t>(c.blanksBefore), ' ') + c.comment;
  for (int i = 0; i < c.commentReferences; ++i) line += " (0100)";
  const int references = c.codeReferences + c.commentReferences;
  LoadedWorkspace t({"0100 READ EMPLOYEES", line});
  ASSERT_EQ(t.ws.conversion.refGrid.RowCount(), 2 + references);
  t.ws.activeStatementRow = 1;
  OpenLabelEditor(t.ws, c.label);
  const auto overflowed = ApplyButtonClick(t.ws, t.dialogs, Sender::None);

  OneEditAtATime model{line, t.ws.conversion.lineLengthThreshold, {}, 0};
  model.Apply(c.label);
  ASSERT_EQ(static_cast<int>(model.shown.size()), references);
  ASSERT_TRUE(t.ws.conversion.sourceText.Line(1) == model.line);
  const std::string text = t.ws.conversion.sourceText.Text();
  for (int k = 1; k <= references; ++k) {
    ASSERT_EQ(text.compare(static_cast<std::size_t>(t.Position(1 + k)), std::strlen(c.label), c.label), 0) << k;
    ASSERT_TRUE(CodeText(t.ws.conversion.refGrid, t.ws.conversion.sourceText, 1 + k) == model.shown[k - 1]) << "reference " << k;
  }
  EXPECT_EQ(static_cast<int>(overflowed.overflowed.size()), model.overflows);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ManyReferencesOnOneLine,
    ::testing::Values(
        // the blanks run out halfway along the line
        OneLineCase{"long_label_comment_after", "0200 LOOP", 400, 3000, "/*   NOTE", 0, "LONGER-LABEL-1."},
        OneLineCase{"references_inside_the_comment", "0200 LOOP", 150, 900, "/*" "                                        NOTE", 250,
                    "LONGER-LABEL-1."},
        // every edit inside the comment gives blanks back behind it
        OneLineCase{"blanks_given_back_behind_the_edits", "0200 LOOP", 2, 5000, "/*  NOTE", 300, "LONGER-LABEL-1."},
        OneLineCase{"comment_inside_a_string", "0200 WRITE 'A", 300, 500, "/* B'", 100, "LONGER-LABEL-1."},
        OneLineCase{"no_comment", "0200 LOOP", 600, 0, "", 0, "LONGER-LABEL-1."},
        OneLineCase{"label_shorter_than_the_number", "0200 LOOP", 400, 300, "/*  NOTE", 200, "R1."},
        OneLineCase{"comment_right_after_a_reference", "0200 LOOP", 300, 0, "/* NOTE", 0, "LONGER-LABEL-1."}),
    [](const auto& info) { return std::string(info.param.name); });

// Twenty statements referenced in turn from one long line whose comment gives blanks
// back: labelling them one after another as a series that keeps what each Apply learnt
// of the line ends as the same Applies made each on its own; and when the line changes
// between two Applies of the series, what was learnt is not used.
class ApplySeriesOnOneLine : public ::testing::Test {
 protected:
  static constexpr int kStatements = 20;

  void SetUp() override {
    std::string source;
    for (int s = 1; s <= kStatements; ++s) source += FourDigits(10 * s) + " READ X\r\n";
    std::string line = "0300 LOOP";
    for (int i = 0; i < 30 * kStatements; ++i) line += " (" + FourDigits(10 * (1 + i % kStatements)) + ")";
    line += std::string(3000, ' ') + "/*    NOTE";
    source += line + "\r\n";
    for (Conversion* c : {&series, &apart}) {
      LoadSource(*c, source);
      ASSERT_EQ(c->refGrid.RowCount(), 1 + kStatements + 30 * kStatements);
    }
  }

  static std::string Label(int s) { return "LONGER-LABEL-" + std::to_string(s) + "."; }

  // Labels statement s in both, the series keeping its memo.
  void ApplyBoth(int s) {
    const std::string number = FourDigits(10 * s);
    const auto inSeries = ApplyLabel(series, FindStatementRow(series.refGrid, number), Label(s), memo);
    const auto alone = ApplyLabel(apart, FindStatementRow(apart.refGrid, number), Label(s));
    ASSERT_EQ(inSeries.overflowed, alone.overflowed) << s;
    ASSERT_EQ(series.sourceText.Line(kStatements), apart.sourceText.Line(kStatements)) << s;
  }

  Conversion series, apart;
  ApplyMemo memo;
};

TEST_F(ApplySeriesOnOneLine, EndsAsTheSameAppliesMadeEachOnItsOwn) {
  for (int s = 1; s <= kStatements; ++s) ApplyBoth(s);
  EXPECT_EQ(series.sourceText.Text(), apart.sourceText.Text());
  // the blanks ran out before the last statement
  EXPECT_EQ(series.sourceText.Line(kStatements).find("  /*"), std::string::npos);
}

TEST_F(ApplySeriesOnOneLine, ForgetsWhatItLearntOfALineChangedInBetween) {
  ApplyBoth(1);
  // more blanks in front of the comment, behind every reference
  for (Conversion* c : {&series, &apart}) {
    const auto comment = static_cast<Position>(c->sourceText.Line(kStatements).find("/*"));
    c->sourceText.ReplaceInLine(kStatements, comment, 0, std::string(2000, ' '));
  }
  for (int s = 2; s <= kStatements; ++s) ApplyBoth(s);
  EXPECT_EQ(series.sourceText.Text(), apart.sourceText.Text());
}

std::size_t HeapInUse() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Two thousand references on one 14 KB line: each reference row shows the line as its
// own edit left it, and the grid holds that line about once, not once per row (which
// was 28 MB).
TEST(Apply, ManyReferencesOnOneLineCostTheLineOnce) {
  constexpr int kReferences = 2000;
  std::string references = "0200 LOOP";
  for (int i = 0; i < kReferences; ++i) references += " (0100)";
  const std::size_t before = HeapInUse();
  LoadedWorkspace t({"0100 READ EMPLOYEES", references});
  ASSERT_EQ(t.ws.conversion.refGrid.RowCount(), 2 + kReferences);
  ASSERT_TRUE(t.ApplyLabel("0100", "R1."));
  const std::size_t used = HeapInUse() - before;
  EXPECT_LT(used, 40 * references.size()) << used;

  std::string expected = references;
  for (int k = 1; k <= kReferences; ++k) {
    expected.replace(expected.find("(0100)") + 1, 4, "R1.");
    if (k == 1 || k % 499 == 0 || k == kReferences) {
      ASSERT_TRUE(CodeText(t.ws.conversion.refGrid, t.ws.conversion.sourceText, 1 + k) == expected) << "reference " << k;
    }
  }
  EXPECT_TRUE(t.ws.conversion.sourceText.Line(1) == expected);
}

}  // namespace
}  // namespace korvante
