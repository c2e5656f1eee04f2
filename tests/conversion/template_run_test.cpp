#include "window/template_run_commands.h"

#include <gtest/gtest.h>

#include "window/edit_commands.h"
#include "window/label_editor.h"
#include "support/workspace_fixture.h"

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

void UseTemplates(Workspace& ws, std::vector<std::string> lines) {
  ws.conversion.templateLines = std::move(lines);
  ASSERT_TRUE(LoadTemplates(ws.conversion));
}

TEST(TemplatesApply, LabelsEveryStatementWithATemplateAndReportsTheRest) {
  LoadedWorkspace t(Program());
  UseTemplates(t.ws, {"LABEL(FIND)=F<SEQ3>.", "LABEL(READ)=R<V3><SEQ2>.", "LABEL(REPEAT)=<V2>L<SEQ2>."});
  TemplateRunResult report = TemplatesApplyClick(t.ws, t.dialogs);

  EXPECT_EQ(t.ws.conversion.sourceText.Text(), CrLf({"0100 F001. FIND EMPLOYEES WITH NAME = 'SMITH'",
                                          "0200 REMP01. READ (5) EMPLOYEES BY NAME",
                                          "0300 @@L01. REPEAT",
                                          "0400 STORE EMPLOYEES",
                                          "0500 LOOP (F001.)",
                                          "0600 LOOP (REMP01.)",
                                          "0700 ESCAPE BOTTOM (@@L01.)",
                                          "0800 UPDATE (0400)"}));
  EXPECT_EQ(report.labelled, 3);
  ASSERT_EQ(t.dialogs.messages.size(), 1u);
  EXPECT_EQ(t.dialogs.messages[0].text, "Line 0400 has not been labelled.");
  EXPECT_EQ(t.dialogs.messages[0].caption, "WARNING !!");
  EXPECT_FALSE(t.ws.controls.labelEdit.visible);
  EXPECT_EQ(t.ws.controls.labelEdit.caption, "");
  EXPECT_EQ(t.dialogs.pendingEventRuns, 3);  // once after each label
  EXPECT_FALSE(t.dialogs.busy);
}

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

TEST(TemplatesApply, NumbersConsecutiveStatementsOfOneTemplate) {
  LoadedWorkspace t({"0100 FIND A", "0200 FIND B", "0300 FIND C", "0400 LOOP (0100) (0200) (0300)"});
  UseTemplates(t.ws, {"LABEL(FIND)=F<SEQ1>."});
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

TEST(TemplatesApply, UsesThePluralWhenAnyCommaStandsInTheOverflowList) {
  TemplateRunResult report;
  report.overflowed = {"0100", "0230"};
  EXPECT_EQ(TemplateRunMessage(report), "Lines 0100,0230 overflowed.");
  report.overflowed = {"0100"};
  EXPECT_EQ(TemplateRunMessage(report), "Line 0100 overflowed.");
  EXPECT_EQ(TemplateRunMessage({}), "");
}

TEST(TemplatesApply, OnAGridWithOnlyItsHeadingChangesNothing) {
  LoadedWorkspace t({"0100 FIND A", "0200 LOOP (0900)"});
  ASSERT_EQ(t.ws.conversion.refGrid.RowCount(), 1);
  UseTemplates(t.ws, {"LABEL(FIND)=F<SEQ3>."});
  OpenLabelEditor(t.ws, "X.");
  TemplatesApplyClick(t.ws, t.dialogs);
  EXPECT_TRUE(t.dialogs.messages.empty());
  EXPECT_TRUE(t.ws.controls.labelEdit.visible);
  EXPECT_EQ(t.dialogs.busyChanges, 0);
}

TEST(TemplatesApply, WhenEveryStatementIsLabelledShowsNothingAndClosesTheEditor) {
  LoadedWorkspace t({"0100 FIND A", "0200 LOOP (0100)"});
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

}  // namespace
}  // namespace korvante
