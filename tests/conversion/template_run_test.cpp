/*
 * Runs the commands that turn label templates into statement labels against a loaded workspace,
 * and checks the resulting source text, label editor and warning messages. A test loads a source,
 * installs its templates with UseTemplates, sets the row or keys the command reads, and then calls
 * the command. The whole-source run works through the statements by itself, whereas the popup
 * commands start from activeStatementRow and the double click from the grid's current row. Results
 * collect in the workspace and in the dialogs object, so commands called one after another in a
 * test see the labels and messages left by the earlier ones.
 */
#include "window/template_run_commands.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/workspace_fixture.h"
#include "window/edit_commands.h"
#include "window/label_editor.h"

namespace korvante {
namespace {

// A source with a FIND, a READ, a REPEAT and a STORE, each referenced once.
std::vector<std::string> Program() {
  return {"0100 FIND EMPLOYEES WITH NAME = 'SMITH'",
          "0200 READ (5) EMPLOYEES BY NAME",
          "0300 REPEAT",
          "0400 STORE EMPLOYEES",
          "0500 LOOP (0100)",
          "0600 LOOP (0200)",
          "0700 ESCAPE BOTTOM (0300)",
          "0800 UPDATE (0400)"};
}

// Replaces the template lines and parses them. It has to return void because ASSERT_TRUE leaves
// the function with a bare return; a failed load is recorded, but the calling test goes on after
// it.
void UseTemplates(Workspace& ws, std::vector<std::string> lines) {
  ws.conversion.templateLines = std::move(lines);
  ASSERT_TRUE(LoadTemplates(ws.conversion));
}

TEST(TemplatesApply, LabelsEveryStatementWithATemplateAndReportsTheRest) {
  LoadedWorkspace t(Program());
  UseTemplates(t.ws, {"LABEL(FIND)=F<SEQ3>.", "LABEL(READ)=R<V3><SEQ2>.", "LABEL(REPEAT)=<V2>L<SEQ2>."});
  TemplateRunResult report = TemplatesApplyClick(t.ws, t.dialogs);

  // The REPEAT's template would begin its label with the filler "@@", which the label
  // rule refuses: it is reported with the STORE, which has no template.
  EXPECT_EQ(t.ws.conversion.sourceText.Text(), CrLf({"0100 F001. FIND EMPLOYEES WITH NAME = 'SMITH'",
                                          "0200 REMP01. READ (5) EMPLOYEES BY NAME",
                                          "0300 REPEAT",
                                          "0400 STORE EMPLOYEES",
                                          "0500 LOOP (F001.)",
                                          "0600 LOOP (REMP01.)",
                                          "0700 ESCAPE BOTTOM (0300)",
                                          "0800 UPDATE (0400)"}));
  EXPECT_EQ(report.labelled, 2);
  ASSERT_EQ(t.dialogs.messages.size(), 1u);
  EXPECT_EQ(t.dialogs.messages[0].text, "Lines 0300, 0400 have not been labelled.");
  EXPECT_EQ(t.dialogs.messages[0].caption, "WARNING !!");
  EXPECT_FALSE(t.ws.controls.labelEdit.visible);
  EXPECT_EQ(t.ws.controls.labelEdit.caption, "");
  EXPECT_EQ(t.dialogs.pendingEventRuns, 2);  // once after each label
  EXPECT_FALSE(t.dialogs.busy);
}

// The first run labels the FIND as F001.; the second must neither add another label in front of it
// nor count it as unlabelled. The other three statements still lack a template, so the same
// warning is shown again.
TEST(TemplatesApply, ASecondRunLabelsNothingAgainAndReportsTheSameStatements) {
  LoadedWorkspace t(Program());
  UseTemplates(t.ws, {"LABEL(FIND)=F<SEQ3>."});
  TemplatesApplyClick(t.ws, t.dialogs);
  std::string converted = t.ws.conversion.sourceText.Text();
  TemplatesApplyClick(t.ws, t.dialogs);
  EXPECT_EQ(t.ws.conversion.sourceText.Text(), converted);
  ASSERT_EQ(t.dialogs.messages.size(), 2u);
  EXPECT_EQ(t.dialogs.messages[0].text, "Lines 0200, 0300, 0400 have not been labelled.");
  EXPECT_EQ(t.dialogs.messages[1].text, t.dialogs.messages[0].text);
}

// A statement's row still shows its line as loaded after a label went into a reference
// on that line: the label comes from the cell, as it shows the statement.
TEST(TemplatesApply, TakesTheValueFromTheStatementAsItsCellShowsIt) {
  LoadedWorkspace t({"0100 FIND EMPLOYEES", "0200 READ (0100) CARS", "0300 DISPLAY (0200)"});
  UseTemplates(t.ws, {"LABEL(FIND)=F<SEQ1>.", "LABEL(READ)=R<V3><SEQ1>."});
  TemplatesApplyClick(t.ws, t.dialogs);

  // From the line as it stands now, the value would be "F1.", which no label may hold.
  EXPECT_EQ(t.ws.conversion.sourceText.Text(),
            CrLf({"0100 F1. FIND EMPLOYEES", "0200 RCAR1. READ (F1.) CARS", "0300 DISPLAY (RCAR1.)"}));
}

TEST(TemplatesApply, NumbersConsecutiveStatementsOfOneTemplate) {
  LoadedWorkspace t({"0100 FIND A", "0200 FIND B", "0300 FIND C", "0400 LOOP (0100) (0200) (0300)"});
  UseTemplates(t.ws, {"LABEL(FIND)=F<SEQ1>."});
  // F2. is taken before the run starts, so the numbering has to step over it: the three statements
  // get F1., F3. and F4.
  t.ws.conversion.existingLabels.Add("F2.");
  TemplatesApplyClick(t.ws, t.dialogs);
  EXPECT_EQ(t.ws.conversion.sourceText.Line(3), "0400 LOOP (F1.) (F3.) (F4.)");
  EXPECT_TRUE(t.dialogs.messages.empty());
}

TEST(TemplatesApply, JoinsBothSentencesWithABlankLine) {
  LoadedWorkspace t({"0100 FIND A", "0200 READ B", std::string("0300 LOOP (0100)") + std::string(58, ' ') + "X",
                     "0400 LOOP (0200)"});
  UseTemplates(t.ws, {"LABEL(FIND)=FINDLABEL<SEQ3>."});
  TemplatesApplyClick(t.ws, t.dialogs);
  ASSERT_EQ(t.dialogs.messages.size(), 1u);
  EXPECT_EQ(t.dialogs.messages[0].text, "Line 0200 has not been labelled.\r\n\r\nLine 0300 overflowed.");
}

// The overflowed lines are joined by a bare comma, unlike the list of unlabelled lines, which has
// a blank after each comma. An empty report gives an empty text.
TEST(TemplatesApply, UsesThePluralWhenAnyCommaStandsInTheOverflowList) {
  TemplateRunResult report;
  report.overflowed = {"0100", "0230"};
  EXPECT_EQ(TemplateRunMessage(report), "Lines 0100,0230 overflowed.");
  report.overflowed = {"0100"};
  EXPECT_EQ(TemplateRunMessage(report), "Line 0100 overflowed.");
  EXPECT_EQ(TemplateRunMessage({}), "");
}

TEST(TemplatesApply, OnAGridWithOnlyItsHeadingChangesNothing) {
  // No line is numbered 0900, and nothing refers to the FIND, so the grid gets no statement row
  // although a template for FIND exists.
  LoadedWorkspace t({"0100 FIND A", "0200 LOOP (0900)"});
  ASSERT_EQ(t.ws.conversion.refGrid.RowCount(), 1);
  UseTemplates(t.ws, {"LABEL(FIND)=F<SEQ3>."});
  OpenLabelEditor(t.ws, "X.");
  TemplatesApplyClick(t.ws, t.dialogs);
  EXPECT_TRUE(t.dialogs.messages.empty());
  // With no rows to visit, the command leaves before it touches the busy state or the editor. A
  // run that does have rows closes the editor, even if it finds nothing left to label.
  EXPECT_TRUE(t.ws.controls.labelEdit.visible);
  EXPECT_EQ(t.dialogs.busyChanges, 0);
}

TEST(TemplatesApply, WhenEveryStatementIsLabelledShowsNothingAndClosesTheEditor) {
  LoadedWorkspace t({"0100 FIND A", "0200 LOOP (0100)"});
  // The only referenced statement already carries a label, so the run has rows but no work. MINE.
  // must survive in the reference instead of being replaced by F001.
  ASSERT_TRUE(t.ApplyLabel("0100", "MINE."));
  UseTemplates(t.ws, {"LABEL(FIND)=F<SEQ3>."});
  OpenLabelEditor(t.ws, "X.");
  TemplatesApplyClick(t.ws, t.dialogs);
  EXPECT_TRUE(t.dialogs.messages.empty());
  EXPECT_FALSE(t.ws.controls.labelEdit.visible);
  EXPECT_EQ(t.ws.conversion.sourceText.Line(1), "0200 LOOP (MINE.)");
}

TEST(GenerateAndAutomatic, ProposeOrApplyTheGeneratedLabel) {
  LoadedWorkspace t(Program());
  UseTemplates(t.ws, {"LABEL(FIND)=F<SEQ3>."});
  t.ws.activeStatementRow = t.RowOf("0100");
  // Generating only puts the label in the editor and enables the apply button. It does not use up
  // the number, which is why the automatic command below arrives at F001. again and not at F002.
  PopupGenerateClick(t.ws, t.dialogs);
  EXPECT_EQ(t.ws.controls.labelEdit.caption, "F001.");
  EXPECT_TRUE(t.ws.controls.labelEdit.visible);
  EXPECT_TRUE(t.ws.controls.applyButton.enabled);
  EXPECT_EQ(t.ws.conversion.sourceText.Line(0), "0100 FIND EMPLOYEES WITH NAME = 'SMITH'");

  PopupAutomaticClick(t.ws, t.dialogs);
  EXPECT_EQ(t.ws.conversion.sourceText.Line(0), "0100 F001. FIND EMPLOYEES WITH NAME = 'SMITH'");
  EXPECT_FALSE(t.ws.controls.labelEdit.visible);

  // No template: the line number stays in the open editor and nothing is applied.
  t.ws.activeStatementRow = t.RowOf("0400");
  PopupAutomaticClick(t.ws, t.dialogs);
  EXPECT_EQ(t.ws.controls.labelEdit.caption, "0400");
  EXPECT_TRUE(t.ws.controls.labelEdit.visible);
  EXPECT_EQ(t.ws.conversion.sourceText.Line(3), "0400 STORE EMPLOYEES");
  EXPECT_TRUE(t.dialogs.messages.empty());
}

TEST(DoubleClick, ShiftProposesAndShiftCtrlAppliesTheGeneratedLabel) {
  LoadedWorkspace t(Program());
  UseTemplates(t.ws, {"LABEL(FIND)=F<SEQ3>."});
  // The double click is made on a reference row, and the command has to find its way back to the
  // statement row that the reference belongs to.
  t.ws.conversion.refGrid.SetCurrentRow(t.RowOf("0100") + 1);  // a reference row of the FIND
  t.dialogs.keys = {true, false};
  RefGridDblClick(t.ws, t.dialogs, Sender::User);
  EXPECT_EQ(t.ws.activeStatementRow, t.RowOf("0100"));
  EXPECT_EQ(t.ws.controls.labelEdit.caption, "F001.");
  EXPECT_TRUE(t.ws.controls.labelEdit.visible);
  EXPECT_EQ(t.ws.view.firstVisibleLine, 3);

  t.dialogs.keys = {true, true};
  RefGridDblClick(t.ws, t.dialogs, Sender::User);
  EXPECT_EQ(t.ws.conversion.sourceText.Line(0), "0100 F001. FIND EMPLOYEES WITH NAME = 'SMITH'");
  EXPECT_FALSE(t.ws.controls.labelEdit.visible);
  EXPECT_TRUE(t.dialogs.messages.empty());

  // Without a sender the keyboard is not read.
  t.ws.conversion.refGrid.SetCurrentRow(t.RowOf("0200"));
  RefGridDblClick(t.ws, t.dialogs, Sender::None);
  EXPECT_EQ(t.ws.controls.labelEdit.caption, "0200");
}

// A template whose label, written in front of the statement and in place of its 64
// references, would make the text larger than the largest source a load reads: every
// template command refuses it for that statement, says so, and changes nothing.
struct TooLargeCase {
  // Becomes part of the test name, so it must be unique in the table and hold only characters
  // GoogleTest accepts there.
  const char* name;
  // Calls the command under test and may add checks that apply to that command alone.
  std::function<void(LoadedWorkspace&)> command;
  bool editorOpen;  // with the generated label in it, to be shortened
};
// GoogleTest finds this through the namespace of its argument; without it, a failing case would be
// shown as raw bytes.
void PrintTo(const TooLargeCase& c, std::ostream* os) { *os << c.name; }

class ALabelTooLargeForTheText : public ::testing::TestWithParam<TooLargeCase> {};

TEST_P(ALabelTooLargeForTheText, IsRefusedForItsStatement) {
  std::vector<std::string> lines = {"0100 READ X", "0200 FIND Y"};
  for (int i = 0; i < 64; ++i) lines.push_back(std::to_string(1000 + i) + " LOOP (0100)");
  // Gives the FIND a reference, so that a run has a second statement to reach after the READ is
  // refused.
  lines.push_back("2000 LOOP (0200)");
  LoadedWorkspace t(lines);
  // With R in front and 1. behind, the label has 1,048,579 characters. One copy at the statement
  // and 64 in the references make 65 copies of more than 1 MB each, which exceeds 64 MB.
  const std::string literal(std::size_t{1} << 20, 'Q');
  UseTemplates(t.ws, {"LABEL(READ)=R" + literal + "<SEQ1>.", "LABEL(FIND)=F<SEQ1>."});
  t.ws.activeStatementRow = t.RowOf("0100");
  t.ws.conversion.refGrid.SetCurrentRow(t.RowOf("0100"));

  GetParam().command(t);
  // Index 0 is the READ, 2 and 65 are its first and last reference, and 33 lies between. The FIND
  // at index 1 is left out because the run does label it.
  for (int i : {0, 2, 33, 65}) EXPECT_EQ(t.ws.conversion.sourceText.Line(i), lines[i]);  // the READ and its references
  EXPECT_EQ(t.ws.conversion.refGrid.Row(t.RowOf("0100")).label, "0100");
  EXPECT_FALSE(t.ws.conversion.existingLabels.Contains("R" + literal + "1."));
  // Must be an ASSERT: calling back() on an empty list below would be undefined.
  ASSERT_FALSE(t.dialogs.messages.empty());
  EXPECT_EQ(t.dialogs.messages.back().text,
            "Line 0100 was not labelled: its label would make the source larger than 64 MB, "
            "the largest source that can be loaded.");
  EXPECT_EQ(t.dialogs.messages.back().caption, "WARNING !!");
  EXPECT_EQ(t.dialogs.messages.size(), 1u);
  EXPECT_EQ(t.ws.controls.labelEdit.visible, GetParam().editorOpen);
  if (GetParam().editorOpen) {
    EXPECT_EQ(t.ws.controls.labelEdit.caption, "R" + literal + "1.");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ALabelTooLargeForTheText,
    ::testing::Values(
        // The run goes on with the next statement, which it labels.
        TooLargeCase{"TemplatesApply",
                     [](LoadedWorkspace& t) {
                       TemplateRunResult report = TemplatesApplyClick(t.ws, t.dialogs);
                       EXPECT_EQ(report.labelled, 1);
                       EXPECT_EQ(report.tooLarge, std::vector<std::string>{"0100"});
                       // Index 66 is the line after the two statements and the 64 references.
                       EXPECT_EQ(t.ws.conversion.sourceText.Line(66), "2000 LOOP (F1.)");
                     },
                     false},
        TooLargeCase{"Automatic", [](LoadedWorkspace& t) { PopupAutomaticClick(t.ws, t.dialogs); }, true},
        TooLargeCase{"ShiftCtrlDoubleClick",
                     [](LoadedWorkspace& t) {
                       t.dialogs.keys = {true, true};
                       RefGridDblClick(t.ws, t.dialogs, Sender::User);
                     },
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

// A statement whose value would bring into its label a character the label rule refuses
// gets no label from any template command: each acts as for a statement without one.
struct RefusedLabelCase {
  const char* name;
  const char* templ;
  const char* statement;  // line 0100, referenced from line 0200
};
void PrintTo(const RefusedLabelCase& c, std::ostream* os) { *os << c.name; }

class GeneratedLabelTheRuleRefuses : public ::testing::TestWithParam<RefusedLabelCase> {
 protected:
  // Runs after the member t has been built, so the templates and rows are set on a source that is
  // already loaded.
  void SetUp() override {
    UseTemplates(t.ws, {GetParam().templ});
    t.ws.activeStatementRow = t.RowOf("0100");
    t.ws.conversion.refGrid.SetCurrentRow(t.RowOf("0100"));
  }
  std::string Unchanged() const { return CrLf({GetParam().statement, "0200 LOOP (0100)"}); }

  // The parameter can be read here because GoogleTest sets it before it constructs the fixture.
  LoadedWorkspace t{{GetParam().statement, "0200 LOOP (0100)"}};
};

TEST_P(GeneratedLabelTheRuleRefuses, IsNeitherProposedNorApplied) {
  // The run comes first since it alone adds a message; the count of one at the end shows that the
  // later commands stay silent.
  TemplateRunResult report = TemplatesApplyClick(t.ws, t.dialogs);
  EXPECT_EQ(report.labelled, 0);
  EXPECT_EQ(report.notLabelled, std::vector<std::string>{"0100"});
  ASSERT_EQ(t.dialogs.messages.size(), 1u);
  EXPECT_EQ(t.dialogs.messages[0].text, "Line 0100 has not been labelled.");
  EXPECT_EQ(t.ws.conversion.sourceText.Text(), Unchanged());

  PopupGenerateClick(t.ws, t.dialogs);
  EXPECT_EQ(t.ws.controls.labelEdit.caption, "0100");
  EXPECT_FALSE(t.ws.controls.applyButton.enabled);

  PopupAutomaticClick(t.ws, t.dialogs);
  EXPECT_EQ(t.ws.controls.labelEdit.caption, "0100");
  EXPECT_TRUE(t.ws.controls.labelEdit.visible);  // it stops with the editor open
  EXPECT_EQ(t.ws.conversion.sourceText.Text(), Unchanged());

  // Shift alone, then Shift with Ctrl: with no usable label, proposing and applying end in the
  // same state.
  for (KeyState keys : {KeyState{true, false}, KeyState{true, true}}) {
    t.dialogs.keys = keys;
    RefGridDblClick(t.ws, t.dialogs, Sender::User);
    EXPECT_EQ(t.ws.controls.labelEdit.caption, "0100");
    EXPECT_TRUE(t.ws.controls.labelEdit.visible);
    EXPECT_EQ(t.ws.conversion.sourceText.Text(), Unchanged());
  }
  EXPECT_EQ(t.ws.conversion.existingLabels.Count(), 0);
  EXPECT_EQ(t.dialogs.messages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GeneratedLabelTheRuleRefuses,
    ::testing::Values(RefusedLabelCase{"AQuote", "LABEL(READ)=R<V3><SEQ2>.", "0100 READ A'B"},
                      RefusedLabelCase{"ACommentMark", "LABEL(FIND)=F<V3><SEQ2>.", "0100 FIND /*Q"},
                      RefusedLabelCase{"TheFillerFirst", "LABEL(REPEAT)=<V2>L<SEQ2>.", "0100 REPEAT"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvante
