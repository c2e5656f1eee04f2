/*
 * Tests the template list dialog's logic without a window: the lambdas call the handlers that a
 * user's typing and clicks would reach. Each Templates command gets a runner that activates the
 * dialog, plays the script and then closes it, leaving the outcome in closed_. File names and
 * confirmations are queued in dialogs_ beforehand, and the templates that come back are read from
 * ws_.
 */
#include "template_list/template_list_dialog.h"

#include <gtest/gtest.h>

#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/workspace_fixture.h"
#include "template_list/template_commands.h"
#include "templates/template_grammar.h"

namespace korvante {
namespace {

class TemplateDialog : public ::testing::Test {
 protected:
  // Opens New and lets script play the user's part; returns whether the dialog closed.
  template <class Script>
  TemplateDialogRunner Runner(Script script) {
    // The script runs between activation and closing, as a user's actions would. FormClose follows
    // even a successful OK, and its result replaces closed_, so a script that calls FormClose
    // itself causes a second close here.
    return [this, script](TemplateListDialog& dialog) {
      dialog.FormActivate();
      script(dialog);
      closed_ = dialog.FormClose();
    };
  }

  Workspace ws_;
  ScriptedDialogs dialogs_;
  TempDir dir_;
  bool closed_ = false;
};

TEST_F(TemplateDialog, NewWithOneValidTemplateReturnsItAndUpdatesTheCaption) {
  TemplatesNewClick(ws_, dialogs_, Runner([](TemplateListDialog& d) {
    EXPECT_FALSE(d.okButton.visible);
    EXPECT_FALSE(d.saveButton.enabled);
    // Takes the whole new text, not just the part typed.
    d.TemplateTextChange("LABEL(FIND)=F<SEQ3>.");
    EXPECT_TRUE(d.okButton.enabled);
    EXPECT_TRUE(d.saveButton.enabled);
    EXPECT_FALSE(d.saveAsButton.enabled);
    EXPECT_TRUE(d.OkButtonClick());
  }));
  EXPECT_TRUE(closed_);
  EXPECT_EQ(TemplateKeywords(ws_), std::vector<std::string>{"FIND"});
  EXPECT_EQ(ws_.controls.caption, kCaptionTemplates);
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(TemplateDialog, AFaultyLineIsSelectedAndReportedUntilCorrected) {
  TemplatesNewClick(ws_, dialogs_, Runner([this](TemplateListDialog& d) {
    d.TemplateTextChange("LABEL(FIND)F<SEQ3>.\r\n");
    EXPECT_FALSE(d.OkButtonClick());
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].text, "No '=' symbol in line 1");
    EXPECT_EQ(dialogs_.messages[0].caption, "ERROR");
    EXPECT_EQ(d.selection().line, 0);
    // The line has 19 characters and the selection leaves out the last two, the closing bracket
    // and the full stop, which gives 17.
    EXPECT_EQ(d.selection().length, 17);
    EXPECT_TRUE(ws_.conversion.templateTable.Empty());
    d.TemplateTextChange("LABEL(FIND)=F<SEQ3>.\r\n");
    EXPECT_TRUE(d.OkButtonClick());
  }));
  EXPECT_TRUE(closed_);
  EXPECT_EQ(ws_.conversion.templateTable.Count(), 1);
}

TEST_F(TemplateDialog, ModifyShowsTheTableAsTextAndReturnsTheSameTemplates) {
  ws_.conversion.templateLines = {"label(read)=r<v3><seq2>.", "LABEL(FIND)=F<SEQ3>."};
  ASSERT_TRUE(FillTemplateTable(ws_.conversion.templateLines, ws_.conversion.templateTable).code == -1);
  TemplatesModifyClick(ws_, dialogs_, Runner([this](TemplateListDialog& d) {
    EXPECT_EQ(d.templateText(), "LABEL(READ)=R<V3><Seq2>.\r\nLABEL(FIND)=F<Seq3>.\r\n");
    // The table is empty while the dialog is open; the templates live in its text until OK fills
    // the table again.
    EXPECT_TRUE(ws_.conversion.templateTable.Empty());
    EXPECT_TRUE(d.OkButtonClick());
  }));
  EXPECT_EQ(TemplateKeywords(ws_), (std::vector<std::string>{"READ", "FIND"}));
}

TEST_F(TemplateDialog, OpenDropsEmptyLinesAndSkipsBlankOnes) {
  // Four lines: the empty one is dropped on opening, while the one with three blanks stays in the
  // text but yields no template. So three lines show and two templates come back.
  std::string file = dir_.Write("t.txt", "LABEL(FIND)=F<SEQ3>.\r\n\r\n   \r\nLABEL(READ)=R<SEQ3>.\r\n");
  dialogs_.fileAnswers = {file};
  TemplatesOpenClick(ws_, dialogs_, Runner([file](TemplateListDialog& d) {
    EXPECT_EQ(d.templateText(), "LABEL(FIND)=F<SEQ3>.\r\n   \r\nLABEL(READ)=R<SEQ3>.\r\n");
    EXPECT_TRUE(d.saveAsButton.enabled);
    EXPECT_EQ(d.templateFileName(), file);
    EXPECT_TRUE(d.OkButtonClick());
  }));
  EXPECT_EQ(ws_.conversion.templateTable.Count(), 2);
  ASSERT_EQ(dialogs_.fileQuestions.size(), 1u);
  EXPECT_FALSE(dialogs_.fileQuestions[0].saving);  // the file is read
}

TEST_F(TemplateDialog, SaveAsksForANameOnceAndSaveAsEveryTime) {
  std::string first = dir_.PathOf("first.tpl"), other = dir_.PathOf("other.tpl");
  // The first Save takes first, the second Save asks nothing, and Save As takes other. A further
  // question would show in the count below.
  dialogs_.fileAnswers = {first, other};
  TemplatesNewClick(ws_, dialogs_, Runner([&](TemplateListDialog& d) {
    d.TemplateTextChange("LABEL(FIND)=F<SEQ3>.\r\n");
    d.SaveButtonClick();
    d.SaveButtonClick();
    d.SaveAsButtonClick();
    // Save As writes to the other file but leaves the dialog's own name as it was.
    EXPECT_EQ(d.templateFileName(), first);
  }));
  ASSERT_EQ(dialogs_.fileQuestions.size(), 2u);
  for (const FileDialogOptions& asked : dialogs_.fileQuestions) EXPECT_TRUE(asked.saving);
  EXPECT_EQ(dir_.Read("first.tpl"), "LABEL(FIND)=F<SEQ3>.\r\n");
  EXPECT_EQ(dir_.Read("other.tpl"), "LABEL(FIND)=F<SEQ3>.\r\n");
}

TEST_F(TemplateDialog, ClosingUncheckedTextAsksAndKeepsTheLastCheckedTemplates) {
  dialogs_.fileAnswers = {dir_.PathOf("t.tpl")};
  // false answers the script's own FormClose and true the one Runner makes after it.
  dialogs_.confirmAnswers = {false, true};
  TemplatesNewClick(ws_, dialogs_, Runner([](TemplateListDialog& d) {
    d.TemplateTextChange("LABEL(FIND)=F<SEQ3>.\r\n");
    // Saving counts as a check here: OK is never clicked, yet FIND comes back, while the READ line
    // added afterwards does not.
    d.SaveButtonClick();
    d.TemplateTextChange("LABEL(FIND)=F<SEQ3>.\r\nLABEL(READ)=R<SEQ2>.\r\n");
    EXPECT_FALSE(d.FormClose());  // Cancel keeps it open
  }));
  EXPECT_TRUE(closed_);
  ASSERT_EQ(dialogs_.messages.size(), 2u);
  EXPECT_EQ(dialogs_.messages[0].text, "Templates not checked, will not be returned!");
  EXPECT_EQ(dialogs_.messages[0].caption, "WARNING !!");
  EXPECT_EQ(TemplateKeywords(ws_), std::vector<std::string>{"FIND"});
}

TEST_F(TemplateDialog, OpenCancelledLeavesNoTemplates) {
  ws_.conversion.templateLines = {"LABEL(FIND)=F<SEQ3>."};
  FillTemplateTable(ws_.conversion.templateLines, ws_.conversion.templateTable);
  ws_.controls.caption = kCaptionTemplates;
  bool shown = false;
  // No file answer is queued, so the question ends without a name and the runner must not be
  // called.
  TemplatesOpenClick(ws_, dialogs_, [&](TemplateListDialog&) { shown = true; });
  EXPECT_FALSE(shown);
  EXPECT_EQ(ws_.controls.caption, kCaptionPlain);
  // The menu items' states are worked out when the menu is opened, so they are read only after
  // this call.
  TemplatesMenuClick(ws_);
  EXPECT_FALSE(ws_.controls.templatesModify.enabled);
  EXPECT_FALSE(ws_.controls.templatesApply.enabled);
}

TEST(TemplatesMenu, OffersApplyOnlyWithListedStatementsAndTemplates) {
  LoadedWorkspace t({"0100 FIND A", "0200 LOOP (0100)"});
  TemplatesMenuClick(t.ws);
  EXPECT_FALSE(t.ws.controls.templatesApply.enabled);
  EXPECT_FALSE(t.ws.controls.templatesModify.enabled);
  EXPECT_TRUE(t.ws.controls.templatesNew.enabled);
  t.ws.conversion.templateLines = {"LABEL(FIND)=F<SEQ3>."};
  FillTemplateTable(t.ws.conversion.templateLines, t.ws.conversion.templateTable);
  TemplatesMenuClick(t.ws);
  EXPECT_TRUE(t.ws.controls.templatesApply.enabled);
  // With the count at 0 Apply goes off although templates are present; Modify needs only the
  // templates and stays on.
  t.ws.conversion.referencedStatementCount = 0;
  TemplatesMenuClick(t.ws);
  EXPECT_FALSE(t.ws.controls.templatesApply.enabled);
  EXPECT_TRUE(t.ws.controls.templatesModify.enabled);
}

}  // namespace
}  // namespace korvante
