/*
 * Drives the real Qt template list dialog with simulated keys and clicks, and checks its layout,
 * its buttons, and what it hands back to the workspace. Tests go through Drive, which runs a
 * Templates command and, while the dialog is up, calls the test's lambda on it. Questions and
 * messages go to dialogs_, so answers must be queued there before the step that asks. Results are
 * then read from ws_, from the files in dir_ and from what dialogs_ recorded.
 */
#include "template_list/qt/template_list_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "qt/one_advance.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/workspace_fixture.h"
#include "template_list/template_commands.h"
#include "templates/template_grammar.h"
#include "window/workspace.h"

namespace korvante {
namespace {

using TemplatesCommand = void (*)(Workspace&, Dialogs&, const TemplateDialogRunner&);

QPlainTextEdit* TemplateEdit(TemplateListWindow& dialog) { return dialog.findChild<QPlainTextEdit*>("templateEdit"); }
QPushButton* Button(TemplateListWindow& dialog, const char* name) {
  return dialog.findChild<QPushButton*>(name);
}
void Click(TemplateListWindow& dialog, const char* name) {
  QTest::mouseClick(Button(dialog, name), Qt::LeftButton);
}

// Each button as a person sees it: "on" (shown, enabled), "off" (hidden, disabled).
std::string ButtonStates(TemplateListWindow& dialog) {
  std::string states;
  for (const char* name : {"OkButton", "SaveButton", "SaveAsButton"}) {
    QPushButton* button = Button(dialog, name);
    // isHidden asks about the button's own flag, whatever its parents' state. A button that is
    // shown but disabled, or hidden but enabled, comes out as "mixed" and fails the comparison.
    bool shown = !button->isHidden();
    states += std::string(name) + ":" +
              (shown && button->isEnabled()    ? "on "
               : !shown && !button->isEnabled() ? "off "
                                                : "mixed ");
  }
  return states;
}

class TemplateListWindowTest : public ::testing::Test {
 protected:
  // Runs a Templates command with the window's runner and, once the modal dialog is up,
  // lets act drive it. Returns whether act closed the dialog; one it left open is then
  // closed without asking.
  bool Drive(TemplatesCommand command, const std::function<void(TemplateListWindow&)>& act) {
    bool ran = false, closedByAct = false;
    // The command blocks in the dialog's own event loop until the dialog closes, so the driving
    // code has to be queued before it. The timer fires once that loop runs, when the dialog is the
    // active modal widget.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TemplateListWindow*>(QApplication::activeModalWidget());
      if (!dialog) return;
      ran = true;
      act(*dialog);
      closedByAct = !dialog->isVisible();
      // The qualified call goes straight to QDialog's done and past an override in the window
      // class, so no question is asked. Without it the command would never return and the test
      // would hang.
      if (!closedByAct) dialog->QDialog::done(QDialog::Rejected);
    });
    command(ws_, dialogs_, QtTemplateDialogRunner(&owner_, dialogs_));
    EXPECT_TRUE(ran) << "the template list dialog did not open modally";
    return closedByAct;
  }

  // These last for a whole test, so a second Drive sees the workspace, recorded messages and files
  // the first one left.
  QWidget owner_;
  Workspace ws_;
  ScriptedDialogs dialogs_;
  TempDir dir_;
};

// The text box's lines that show whole.
int WholeLinesShown(QPlainTextEdit& memo) {
  // cursorRect is in viewport coordinates, so a line scrolled off the top has a negative top. With
  // a viewport 100 high, a line whose bottom is 99 counts and one whose bottom is 100 does not.
  int shown = 0;
  for (QTextBlock line = memo.document()->begin(); line.isValid(); line = line.next()) {
    const QRect at = memo.cursorRect(QTextCursor(line));
    if (at.top() >= 0 && at.bottom() < memo.viewport()->height()) ++shown;
  }
  return shown;
}

// The text box on top, Save and Save As at the bottom left, OK at the bottom right, however
// the dialog is sized.
void ExpectTheLayout(TemplateListWindow& dialog) {
  QPlainTextEdit* memo = TemplateEdit(dialog);
  QPushButton* ok = Button(dialog, "OkButton");
  QPushButton* save = Button(dialog, "SaveButton");
  QPushButton* saveAs = Button(dialog, "SaveAsButton");
  const QRect area = dialog.rect();
  EXPECT_EQ(memo->geometry().top(), 0);
  EXPECT_LE(memo->geometry().left(), 1);
  // right() is the last pixel inside a rectangle, left + width - 1. In a dialog 408 wide
  // area.right() is 407, so the text box must reach at least 406.
  EXPECT_GE(memo->geometry().right(), area.right() - 1);
  EXPECT_LT(save->geometry().right(), saveAs->geometry().left());
  EXPECT_LT(saveAs->geometry().right(), ok->geometry().left());
  EXPECT_LE(save->geometry().left(), 16);
  EXPECT_GE(ok->geometry().right(), area.right() - 16);
  for (QPushButton* button : {ok, save, saveAs}) {
    EXPECT_GT(button->geometry().top(), memo->geometry().bottom());
    // The bottom margin may be 16 pixels at most, like the side margins above, so the buttons must
    // move with the dialog's edge when it grows.
    EXPECT_GE(button->geometry().bottom(), area.bottom() - 16);
    EXPECT_GE(button->width(), 75);
    EXPECT_GE(button->height(), 25);
  }
}

TEST_F(TemplateListWindowTest, OpensWithItsLayoutCentredOnTheMainWindow) {
  owner_.setGeometry(100, 50, 600, 700);
  Drive(TemplatesNewClick, [this](TemplateListWindow& dialog) {
    EXPECT_EQ(dialog.objectName(), "TemplateListWindow");
    EXPECT_EQ(dialog.windowTitle(), "Template List");
    // center() rounds to whole pixels, so an offset of one pixel each way is allowed.
    QPoint offset = dialog.geometry().center() - owner_.geometry().center();
    EXPECT_LE(offset.manhattanLength(), 2);

    QPlainTextEdit* memo = TemplateEdit(dialog);
    // A failed ASSERT leaves only this lambda. Drive then still closes the dialog.
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(OneAdvance(memo->font())) << QFontInfo(memo->font()).family().toStdString();
    // The selection keeps its colour when the box loses the focus, so a faulty line stays marked
    // while a message is up.
    EXPECT_EQ(memo->palette().color(QPalette::Inactive, QPalette::Highlight),
              memo->palette().color(QPalette::Active, QPalette::Highlight));

    // No Cancel.
    EXPECT_EQ(dialog.findChildren<QPushButton*>().size(), 3);
    QPushButton* ok = Button(dialog, "OkButton");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(Button(dialog, "SaveButton")->text(), "Save");
    EXPECT_EQ(Button(dialog, "SaveAsButton")->text(), "Save As");
    EXPECT_FALSE(ok->isDefault());
    EXPECT_FALSE(ok->autoDefault());
    memo->setPlainText("LABEL(FIND)=F<SEQ3>.");  // the buttons show
    // Showing the buttons only posts layout work; the positions checked below are settled once
    // those events have run.
    QCoreApplication::processEvents();
    EXPECT_GE(dialog.width(), 408);
    ExpectTheLayout(dialog);
  });
}

// A list of templates reads at a glance: the dialog opens with 25 lines in view where the
// screen has room for them (else as tall as the screen lets it be), and it can be made
// larger or smaller, the text taking the room.
TEST_F(TemplateListWindowTest, OpensShowingTwentyFiveLinesAndCanBeResized) {
  std::string lines;
  for (int i = 0; i < 40; ++i) lines += "LABEL(FIND)=F" + std::to_string(i) + "<SEQ3>.\r\n";
  dialogs_.fileAnswers = {dir_.Write("t.tpl", lines)};
  Drive(TemplatesOpenClick, [](TemplateListWindow& dialog) {
    QPlainTextEdit* memo = TemplateEdit(dialog);
    // Each of the 40 lines ends in CR LF, so an empty 41st block follows the last.
    ASSERT_EQ(memo->document()->blockCount(), 41);
    const QRect screen = dialog.screen()->availableGeometry();
    EXPECT_TRUE(WholeLinesShown(*memo) >= 25 || dialog.frameGeometry().height() >= screen.height() - 30)
        << WholeLinesShown(*memo) << " lines in a dialog " << dialog.frameGeometry().height() << " high";
    EXPECT_LT(dialog.minimumWidth(), dialog.maximumWidth());
    EXPECT_LT(dialog.minimumHeight(), dialog.maximumHeight());

    const int linesBefore = WholeLinesShown(*memo);
    // The 160 pixels added in height must bring more lines into view, which shows that the text
    // box and not the button row takes the room.
    dialog.resize(dialog.width() + 200, dialog.height() + 160);
    QCoreApplication::processEvents();
    EXPECT_GT(WholeLinesShown(*memo), linesBefore);
    ExpectTheLayout(dialog);
    // At the smallest size the buttons must still fit side by side without touching the text box.
    dialog.resize(dialog.minimumSize());
    QCoreApplication::processEvents();
    ExpectTheLayout(dialog);
  });
}

TEST_F(TemplateListWindowTest, NewWithOneValidTemplateClosesOnOkAndFillsTheTable) {
  bool closed = Drive(TemplatesNewClick, [](TemplateListWindow& dialog) {
    // Typed in small letters on purpose: the keyword must reach the table as FIND.
    QTest::keyClicks(TemplateEdit(dialog), "label(find)=f<seq3>.");
    Click(dialog, "OkButton");
  });
  EXPECT_TRUE(closed);
  EXPECT_EQ(TemplateKeywords(ws_), std::vector<std::string>{"FIND"});
  EXPECT_EQ(ws_.controls.caption, kCaptionTemplates);
  EXPECT_TRUE(dialogs_.messages.empty());
}

// One faulty text and what OK must do with it. The message counts lines from 1 while line counts
// from 0. The selection expected is the line without its last two characters, so the 19 characters
// of the first case give 17 and the single X gives none.
struct FaultCase {
  const char* text;
  const char* message;
  int line;  // 0-based
  const char* selected;
};

// Lets GoogleTest name a failing case by its message instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const FaultCase& c) { return out << c.message; }

class TemplateListFault : public TemplateListWindowTest,
                          public ::testing::WithParamInterface<FaultCase> {};

TEST_P(TemplateListFault, OkReportsAndSelectsTheFaultyLineAndKeepsTheDialogOpen) {
  const FaultCase& c = GetParam();
  bool closed = Drive(TemplatesNewClick, [&](TemplateListWindow& dialog) {
    QPlainTextEdit* memo = TemplateEdit(dialog);
    memo->setPlainText(c.text);
    // The line is selected when the box comes up over it.
    QTextCursor atBox;
    // The cursor is copied while the message is up, since a selection made only after the box
    // closed would look the same afterwards.
    dialogs_.onBox = [&] { atBox = memo->textCursor(); };
    Click(dialog, "OkButton");
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].text, c.message);
    EXPECT_EQ(dialogs_.messages[0].caption, "ERROR");
    EXPECT_EQ(atBox.selectionStart(), memo->document()->findBlockByNumber(c.line).position());
    EXPECT_EQ(atBox.selectedText().toStdString(), c.selected);
    EXPECT_EQ(memo->textCursor(), atBox);
    EXPECT_EQ(dialog.focusWidget(), memo);  // the user types the fix at once
    // Nothing is returned while a fault remains, not even the valid first line of the second and
    // third cases.
    EXPECT_TRUE(ws_.conversion.templateTable.Empty());
    // The hook refers to atBox and memo, which end with this lambda, so it is cleared before
    // another box could call it.
    dialogs_.onBox = nullptr;

    memo->setPlainText("LABEL(FIND)=F<SEQ3>.");
    Click(dialog, "OkButton");
  });
  EXPECT_TRUE(closed);
  EXPECT_EQ(TemplateKeywords(ws_), std::vector<std::string>{"FIND"});
}

INSTANTIATE_TEST_SUITE_P(
    Table, TemplateListFault,
    ::testing::ValuesIn(std::vector<FaultCase>{
        {"LABEL(FIND)F<SEQ3>.", "No '=' symbol in line 1", 0, "LABEL(FIND)F<SEQ3"},
        {"LABEL(FIND)=F<SEQ3>.\n\nLABEL(READ)=<SEQ2>.",
         "Template will not generate a valid label in line 3", 2, "LABEL(READ)=<SEQ2"},
        {"LABEL(FIND)=F<SEQ3>.\nX", "No '=' symbol in line 2", 1, ""},
    }));

TEST_F(TemplateListWindowTest, ModifyShowsTheTableAsTextAndOkReturnsTheSameTemplates) {
  ws_.conversion.templateLines = {"label(read)=r<v3><seq2>.", "LABEL(FIND)=F<SEQ3>."};
  // Code -1 is the result for lines without a fault, and the test needs a filled table to start
  // from.
  ASSERT_EQ(FillTemplateTable(ws_.conversion.templateLines, ws_.conversion.templateTable).code, -1);
  bool closed = Drive(TemplatesModifyClick, [](TemplateListWindow& dialog) {
    // The text is rebuilt from the table and not copied from templateLines: letters come back as
    // capitals and seq as Seq. Qt's text box separates lines with a bare \n.
    EXPECT_EQ(TemplateEdit(dialog)->toPlainText(), "LABEL(READ)=R<V3><Seq2>.\nLABEL(FIND)=F<Seq3>.\n");
    EXPECT_EQ(ButtonStates(dialog), "OkButton:on SaveButton:on SaveAsButton:off ");
    Click(dialog, "OkButton");
  });
  EXPECT_TRUE(closed);
  EXPECT_EQ(TemplateKeywords(ws_), (std::vector<std::string>{"READ", "FIND"}));
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(TemplateListWindowTest, ButtonsFollowTheTextAndTheFileName) {
  Drive(TemplatesNewClick, [](TemplateListWindow& dialog) {
    EXPECT_EQ(ButtonStates(dialog), "OkButton:off SaveButton:off SaveAsButton:off ");
    QTest::keyClicks(TemplateEdit(dialog), "L");
    EXPECT_EQ(ButtonStates(dialog), "OkButton:on SaveButton:on SaveAsButton:off ");
    // Taking the only letter away turns the buttons off again, so they follow whether there is
    // text now, not whether it was ever edited.
    QTest::keyClick(TemplateEdit(dialog), Qt::Key_Backspace);
    EXPECT_EQ(ButtonStates(dialog), "OkButton:off SaveButton:off SaveAsButton:off ");
  });
  // Opening a file gives the dialog a file name, which is what turns Save As on.
  dialogs_.fileAnswers = {dir_.Write("t.tpl", "LABEL(FIND)=F<SEQ3>.\r\n")};
  Drive(TemplatesOpenClick, [](TemplateListWindow& dialog) {
    EXPECT_EQ(ButtonStates(dialog), "OkButton:on SaveButton:on SaveAsButton:on ");
  });
}

TEST_F(TemplateListWindowTest, ClosingUncheckedTextAsksAndCancelKeepsTheDialogOpen) {
  // QDialog handles Escape as a reject and the close box as a close event, so both ways have to
  // lead to the question.
  const std::vector<std::pair<const char*, std::function<void(TemplateListWindow&)>>> closes = {
      {"close box", [](TemplateListWindow& dialog) { dialog.close(); }},
      {"Escape", [](TemplateListWindow& dialog) { QTest::keyClick(TemplateEdit(dialog), Qt::Key_Escape); }},
  };
  bool closed = Drive(TemplatesNewClick, [&](TemplateListWindow& dialog) {
    QTest::keyClicks(TemplateEdit(dialog), "LABEL(FIND)=F<SEQ3>.");
    for (const auto& [how, close] : closes) {
      // One answer is queued for each try, and false stands for Cancel.
      dialogs_.confirmAnswers = {false};
      close(dialog);
      EXPECT_TRUE(dialog.isVisible()) << how;
      ASSERT_FALSE(dialogs_.messages.empty()) << how;
      EXPECT_EQ(dialogs_.messages.back().text, "Templates not checked, will not be returned!");
      EXPECT_EQ(dialogs_.messages.back().caption, "WARNING !!");
    }
    dialogs_.confirmAnswers = {true};
    dialog.close();
  });
  EXPECT_TRUE(closed);
  // Two refused closes and the accepted one: each asked exactly once.
  EXPECT_EQ(dialogs_.messages.size(), 3u);
  EXPECT_TRUE(ws_.conversion.templateTable.Empty());
}

// The literal is split after \xA0 because a hex escape takes in every hex digit that follows, and
// c, a and f are such digits.
TEST_F(TemplateListWindowTest, SaveWritesTheTypedTextByteForByteWithCrLf) {
  // Bytes above 127 after the full stop are ignored by the check and kept by Save.
  const std::string first = "LABEL(FIND)=F<SEQ3>. \xA0" "caf\xE9\r\n";
  dialogs_.fileAnswers = {dir_.Write("t.tpl", first)};
  bool closed = Drive(TemplatesOpenClick, [](TemplateListWindow& dialog) {
    QPlainTextEdit* memo = TemplateEdit(dialog);
    // Ctrl+End lands on the empty line after the file's last CR LF, so the typed template starts a
    // line of its own.
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(memo, "LABEL(READ)=R<SEQ2>.");
    // Shift+Return puts in a line separator character instead of a new block, and Save must write
    // that as CR LF as well.
    QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);  // a line of its own too
    QTest::keyClicks(memo, "LABEL(GET)=G<SEQ2>.");
    Click(dialog, "SaveButton");
    Click(dialog, "OkButton");
  });
  EXPECT_TRUE(closed);
  // The last typed line has no line end, and Save adds none.
  EXPECT_EQ(dir_.Read("t.tpl"), first + "LABEL(READ)=R<SEQ2>.\r\nLABEL(GET)=G<SEQ2>.");
  EXPECT_EQ(TemplateKeywords(ws_), (std::vector<std::string>{"FIND", "READ", "GET"}));
  EXPECT_EQ(dialogs_.fileQuestions.size(), 1u);  // Open's; Save knew the name
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(TemplateListWindowTest, AFileThatCannotBeWrittenIsShownAndTheDialogStaysOpen) {
  // PathOf only joins the names. The folder "missing" is never created, as Write would do, so the
  // save has to fail.
  std::string path = dir_.PathOf("missing/t.tpl");
  Drive(TemplatesNewClick, [&](TemplateListWindow& dialog) {
    QTest::keyClicks(TemplateEdit(dialog), "LABEL(FIND)=F<SEQ3>.");
    dialogs_.fileAnswers = {path};
    Click(dialog, "SaveButton");
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_NE(dialogs_.errors[0].find(path), std::string::npos) << dialogs_.errors[0];
    // Save As stays off, so a name that could not be written is not kept as the dialog's file
    // name.
    EXPECT_EQ(ButtonStates(dialog), "OkButton:on SaveButton:on SaveAsButton:off ");
  });
}

}  // namespace
}  // namespace korvante
