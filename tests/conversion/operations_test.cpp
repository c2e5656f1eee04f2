// The conversion operations called as the command line calls them: arguments in, what
// happened out, with no window state in between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/source_loading.h"
#include "conversion/apply.h"
#include "conversion/label_check.h"
#include "conversion/split.h"
#include "conversion/statement_rows.h"
#include "conversion/template_run.h"
#include "support/workspace_fixture.h"

namespace korvante {
namespace {

// A FIND referenced twice and a READ referenced once; 0500 defines a label already.
const std::vector<std::string> kProgram = {"0100 FIND EMPLOYEES",       "0200 READ CARS",
                                           "0300 ESCAPE BOTTOM (0100)", "0400 LOOP (0200)",
                                           "0500 DONE. LOOP (0100)"};

// EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot stand
// in a function that returns one. A failed load is reported, yet the caller still goes on with the
// conversion.
Conversion Loaded(const std::vector<std::string>& lines) {
  Conversion conversion;
  EXPECT_EQ(LoadSource(conversion, CrLf(lines)), LoadOutcome::Shown);
  return conversion;
}

// The label is what CheckLabel hands back, trimmed and upper-cased; it stays empty for each
// refusal.
struct CheckCase {
  const char* typed;
  LabelCheck::Refusal refusal;
  const char* label;
};

TEST(CheckLabel, AcceptsAValidFreeLabelUpperCasedAndNamesWhyItRefusesTheRest) {
  const Conversion conversion = Loaded(kProgram);
  const CheckCase cases[] = {
      {"r1.", LabelCheck::Refusal::None, "R1."},
      {"  #loop-1.  ", LabelCheck::Refusal::None, "#LOOP-1."},
      {"", LabelCheck::Refusal::Empty, ""},
      {"   ", LabelCheck::Refusal::Empty, ""},
      {"R1", LabelCheck::Refusal::NoFullStop, ""},
      {"1AB.", LabelCheck::Refusal::NotALabel, ""},
      {"A B.", LabelCheck::Refusal::NotALabel, ""},
      {"done.", LabelCheck::Refusal::Taken, ""},  // defined at 0500, whatever its case
  };
  for (const auto& c : cases) {
    const LabelCheck check = CheckLabel(conversion, c.typed);
    // The quotes make blank input visible in a failure message.
    EXPECT_EQ(check.refusal, c.refusal) << '"' << c.typed << '"';
    EXPECT_EQ(check.label, c.label) << '"' << c.typed << '"';
  }
}

TEST(ApplyLabel, WritesTheLabelAndEveryReferenceAndTakesTheLabel) {
  Conversion conversion = Loaded(kProgram);
  const int find = FindStatementRow(conversion.refGrid, "0100");
  // Row 0 holds no statement, so a found row is at least 1; the test stops here rather than use a
  // bad row below.
  ASSERT_GE(find, 1);

  const ApplyOutcome outcome = ApplyLabel(conversion, find, "F1.");

  EXPECT_EQ(outcome.status, ApplyOutcome::Status::Applied);
  EXPECT_TRUE(outcome.overflowed.empty());
  // Both (0100) references become (F1.), while DONE. and the reference to 0200 keep their text.
  EXPECT_EQ(conversion.sourceText.Text(), CrLf({"0100 F1. FIND EMPLOYEES", "0200 READ CARS",
                                                "0300 ESCAPE BOTTOM (F1.)", "0400 LOOP (0200)",
                                                "0500 DONE. LOOP (F1.)"}));
  EXPECT_EQ(conversion.refGrid.Row(find).label, "F1.");
  // The applied label now counts as taken, and the lower-case spelling does not get round that.
  EXPECT_EQ(CheckLabel(conversion, "f1.").refusal, LabelCheck::Refusal::Taken);
}

TEST(ApplyLabel, GivesTheOverflowedLinesAsAListOneEntryPerEdit) {
  Conversion conversion = Loaded(kProgram);
  conversion.lineLengthThreshold = 20;
  const ApplyOutcome outcome = ApplyLabel(conversion, FindStatementRow(conversion.refGrid, "0100"), "FINDER.");
  EXPECT_EQ(outcome.status, ApplyOutcome::Status::Applied);
  EXPECT_EQ(outcome.overflowed.Joined(","), "0100,0300,0500");
  EXPECT_EQ(OverflowMessage(outcome.overflowed), "Lines 0100,0300,0500 overflowed.");
  EXPECT_EQ(OverflowMessage({"0300"}), "Line 0300 overflowed.");
}

TEST(ApplyLabel, ChangesNothingOutsideAStatementRow) {
  Conversion conversion = Loaded(kProgram);
  const std::string before = conversion.sourceText.Text();
  // A statement's references stand in the rows right below it, so this is the first reference to
  // 0100.
  const int reference = FindStatementRow(conversion.refGrid, "0100") + 1;
  // Row 0, a reference row and one past the last row: each must be turned down without touching
  // the text.
  for (int row : {0, reference, conversion.refGrid.RowCount()})
    EXPECT_EQ(ApplyLabel(conversion, row, "X1.").status, ApplyOutcome::Status::NotApplied) << row;
  EXPECT_EQ(conversion.sourceText.Text(), before);
}

TEST(RunTemplates, LabelsWhatATemplateLabelsAndListsTheRest) {
  Conversion conversion = Loaded(kProgram);
  // Only READ has a template, so the FIND at 0100 stays unlabelled; <SEQ2> gives the two digits 01
  // here.
  conversion.templateLines = {"LABEL(READ)=R<SEQ2>."};
  ASSERT_TRUE(LoadTemplates(conversion));

  const TemplateRunResult run = RunTemplates(conversion);

  EXPECT_EQ(run.labelled, 1);
  EXPECT_EQ(run.notLabelled, std::vector<std::string>{"0100"});
  EXPECT_TRUE(run.overflowed.empty());
  EXPECT_EQ(conversion.sourceText.Text(), CrLf({"0100 FIND EMPLOYEES", "0200 R01. READ CARS",
                                                "0300 ESCAPE BOTTOM (0100)", "0400 LOOP (R01.)",
                                                "0500 DONE. LOOP (0100)"}));
  EXPECT_EQ(TemplateRunMessage(run), "Line 0100 has not been labelled.");
}

TEST(SplitAll, SplitsEveryLabelledStatementAndSaysWhatWasLeftBehind) {
  // Nothing refers to 0030, so only the FIND is a statement row. The (0040) names no line yet.
  Conversion conversion = Loaded({"0010 FIND EMPLOYEES", "0020 LOOP (0010)", "0030 READ CARS (0040)"});
  // The split needs the label in place first, as it moves the statement to a new line under it.
  ASSERT_EQ(ApplyLabel(conversion, FindStatementRow(conversion.refGrid, "0010"), "F1.").status,
            ApplyOutcome::Status::Applied);

  const SplitAllResult result = SplitAll(conversion);

  EXPECT_FALSE(result.refused);
  EXPECT_EQ(result.split, 1);
  EXPECT_EQ(conversion.sourceText.Text(),
            CrLf({"0010 F1.", "0020 FIND EMPLOYEES", "0030 LOOP (F1.)", "0040 READ CARS (0040)"}));
  // The entry is the new number of the line holding the leftover, not the number in its
  // parentheses; here both are 0040. The old 0030 became 0040, so its unchanged (0040) now points
  // at itself.
  EXPECT_EQ(result.numbersLeftBehind, std::vector<std::string>{"0040"});
  // The split group's rows leave the grid, so nothing remains to split.
  EXPECT_FALSE(HasStatementRow(conversion.refGrid));
}

}  // namespace
}  // namespace korvante
