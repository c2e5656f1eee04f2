#include "conversion/label_check.h"

#include <gtest/gtest.h>

#include <string>

#include "support/workspace_fixture.h"
#include "window/label_editor.h"

namespace korvante {
namespace {

struct ReasonCase {
  const char* typed;
  const char* reason;
};

class RefusalReasonOf : public ::testing::TestWithParam<ReasonCase> {};

// Each refusal is told in the words of the label rule; a label in use names the line
// that holds it, whether the source defined it or an Apply gave it.
TEST_P(RefusalReasonOf, TheTypedLabelNamesTheRuleItBreaks) {
  LoadedWorkspace s({"0100 READ X", "0200 LOOP (0100)", "0300 OLD. FIND Y", "0400 LOOP (0300)"});
  ASSERT_TRUE(s.ApplyLabel("0100", "R1."));
  EXPECT_EQ(RefusalReason(s.ws.conversion, GetParam().typed), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalReasonOf,
    ::testing::Values(ReasonCase{"R2.", ""}, ReasonCase{"  ", "type a label, such as R1."},
                      ReasonCase{"R1", "a label ends with a full stop"},
                      ReasonCase{"1AB.", "a label begins with a letter, # or +"},
                      ReasonCase{"@A.", "a label begins with a letter, # or +"},
                      ReasonCase{"A B.", "a label holds only letters, digits and - # @ / _ $ before its full stop"},
                      ReasonCase{"r1.", "R1. is already the label at line 0100"},
                      ReasonCase{"old.", "OLD. is already the label at line 0300"}));

// The status bar tells the reason of what the user typed, not of what the program put in
// the field.
TEST(LabelEditor, TellsTheRefusalOfWhatWasTypedOnly) {
  LoadedWorkspace s({"0100 READ X", "0200 LOOP (0100)"});
  s.ws.activeStatementRow = s.RowOf("0100");
  OpenLabelEditor(s.ws, "0100");
  EXPECT_EQ(s.ws.controls.labelRefusal, "");
  s.ws.controls.labelEdit.caption = "R1";
  LabelEditChange(s.ws);
  EXPECT_EQ(s.ws.controls.labelRefusal, "a label ends with a full stop");
  s.ws.controls.labelEdit.caption = "R1.";
  LabelEditChange(s.ws);
  EXPECT_EQ(s.ws.controls.labelRefusal, "");
  s.ws.controls.labelEdit.caption = "R";
  LabelEditChange(s.ws);
  CloseLabelEditor(s.ws);
  EXPECT_EQ(s.ws.controls.labelRefusal, "");
}

}  // namespace
}  // namespace korvante
