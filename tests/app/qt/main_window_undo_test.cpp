// The main window never loses work without a word: Undo and Redo from the Edit menu and
// their keys, the title that marks unsaved conversions, the question before they are
// thrown away, the row the label editor will label, and a status bar that tells what
// the last command did or why a typed label is refused.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <string>
#include <vector>

#include "app/qt/main_window_fixture.h"
#include "conversion/template_run.h"
#include "support/workspace_fixture.h"

namespace korvante {
namespace {

const std::vector<std::string> kProgram = {"0100 READ EMPLOYEES", "0200 FIND CARS", "0300 READ X",
                                           "0400 LOOP (0100)", "0500 LOOP (0200) (0300)"};

class UnsavedWork : public MainWindowTest {
 protected:
  void StartLoaded() {
    Start();
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    path_ = dir_.Write("source.txt", CrLf(kProgram));
    LoadThroughDialog(path_);
  }
  QLineEdit* LabelEdit() const { return Child<QLineEdit>("LabelEdit"); }
  QString StatusText() const { return Child<QLabel>("LoadStatus")->text(); }
  // Opens the editor on a grid row from the keyboard, types label and presses Enter.
  void Label(int row, const char* label) {
    Grid()->setFocus();
    Grid()->setCurrentIndex(Grid()->model()->index(row, 1));
    QTest::keyClick(Grid(), Qt::Key_F2);
    LabelEdit()->selectAll();
    QTest::keyClicks(LabelEdit(), label);
    QTest::keyClick(LabelEdit(), Qt::Key_Return);
  }
  void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(Grid(), key, modifiers); }
  bool Bold(int row) const {
    return Grid()->model()->index(row, 0).data(Qt::FontRole).value<QFont>().bold();
  }

  std::string path_;
};

// Three labels, undone one by one with Ctrl+Z back to the file as loaded, then made
// again with Ctrl+Shift+Z and Ctrl+Y; the menu names each step, the title marks the
// unsaved state, and the status bar says what was undone or redone.
TEST_F(UnsavedWork, CtrlZUndoesEachLabelAndTheRedoKeysMakeThemAgain) {
  StartLoaded();
  const auto loadedGrid = GridTexts();
  const QString loadedText = View()->toPlainText();
  EXPECT_EQ(form_->windowTitle(), "source.txt[*] - Convert Numeric Line References to Labels.");
  EXPECT_FALSE(form_->isWindowModified());
  EXPECT_FALSE(Entry("EditUndo")->isEnabled());

  Label(0, "R1.");
  const QString oneLabel = View()->toPlainText();
  const auto oneLabelGrid = GridTexts();
  Label(2, "R2.");
  const QString twoLabels = View()->toPlainText();
  Label(4, "R3.");
  EXPECT_TRUE(form_->isWindowModified());
  EXPECT_EQ(Entry("EditUndo")->text(), "&Undo Apply R3.");
  EXPECT_EQ(StatusText(), "R3. applied at 0300: 1 reference");

  Keys(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(View()->toPlainText(), twoLabels);
  EXPECT_EQ(Entry("EditRedo")->text(), "&Redo Apply R3.");
  EXPECT_EQ(StatusText(), "Undone: Apply R3.");
  Keys(Qt::Key_Z, Qt::ControlModifier);
  Keys(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(View()->toPlainText(), loadedText);
  EXPECT_EQ(GridTexts(), loadedGrid);
  EXPECT_FALSE(form_->isWindowModified());
  EXPECT_FALSE(Entry("EditUndo")->isEnabled());
  Keys(Qt::Key_Z, Qt::ControlModifier);  // nothing left: nothing changes
  EXPECT_EQ(View()->toPlainText(), loadedText);

  Keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(View()->toPlainText(), oneLabel);
  EXPECT_EQ(GridTexts(), oneLabelGrid);
  EXPECT_EQ(StatusText(), "Redone: Apply R1.");
  Keys(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(View()->toPlainText(), twoLabels);
  EXPECT_TRUE(form_->isWindowModified());

  // The menu between File and Actions does the same.
  Entry("EditUndo")->trigger();
  EXPECT_EQ(View()->toPlainText(), oneLabel);

  // What is saved is what is shown, and the mark goes.
  Entry("FileSave")->trigger();
  EXPECT_EQ(QString::fromLatin1(dir_.Read("source.txt")).replace("\r\n", "\n"), oneLabel);
  EXPECT_FALSE(form_->isWindowModified());
}

// Ctrl+Q over unsaved conversions asks; Cancel keeps the window and its work, Discard
// closes it and leaves the file as it was.
TEST_F(UnsavedWork, ClosingAsksAndCancelKeepsEverything) {
  StartLoaded();
  Label(0, "R1.");
  const QString converted = View()->toPlainText();
  dialogs_.saveAnswers = {SaveChoice::Cancel, SaveChoice::Discard};
  Keys(Qt::Key_Q, Qt::ControlModifier);
  ASSERT_EQ(dialogs_.saveQuestions.size(), 1u);
  EXPECT_EQ(dialogs_.saveQuestions[0].caption, "Exit");
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(View()->toPlainText(), converted);
  EXPECT_TRUE(Entry("EditUndo")->isEnabled());

  form_->close();  // the close box
  EXPECT_EQ(dialogs_.saveQuestions.size(), 2u);
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(dir_.Read("source.txt"), CrLf(kProgram));
}

TEST_F(UnsavedWork, SaveInTheQuestionWritesAndCloses) {
  StartLoaded();
  Label(0, "R1.");
  dialogs_.saveAnswers = {SaveChoice::Save};
  Entry("FileExit")->trigger();
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(dir_.Read("source.txt").substr(0, 20), "0100 R1. READ EMPLOY");
}

// Clear and File > Automate ask too, Cancel changing nothing; with nothing changed since
// the load or the save, nothing asks.
TEST_F(UnsavedWork, ClearAndAutomateAskOnlyOverUnsavedConversions) {
  StartLoaded();
  Label(0, "R1.");
  const QString converted = View()->toPlainText();
  Entry("FileClear")->trigger();  // no answer: Cancel
  Entry("FileAutomate")->trigger();
  ASSERT_EQ(dialogs_.saveQuestions.size(), 2u);
  EXPECT_EQ(dialogs_.saveQuestions[0].caption, "Clear");
  EXPECT_EQ(dialogs_.saveQuestions[1].caption, "Automate");
  EXPECT_TRUE(dialogs_.directoryQuestions.empty());
  EXPECT_EQ(View()->toPlainText(), converted);

  Keys(Qt::Key_Z, Qt::ControlModifier);  // back where it was loaded: nothing to lose
  Entry("FileClear")->trigger();
  EXPECT_EQ(dialogs_.saveQuestions.size(), 2u);
  EXPECT_TRUE(View()->toPlainText().isEmpty());
  form_->close();
  EXPECT_EQ(dialogs_.saveQuestions.size(), 2u);
  EXPECT_FALSE(form_->isVisible());
}

// While the editor is open its statement row stands in bold, wherever the current row
// goes; a typed label that is refused says why in the status bar, until it is accepted.
TEST_F(UnsavedWork, TheEditorShowsItsRowAndWhyALabelIsRefused) {
  StartLoaded();
  const QString loaded = StatusText();
  Grid()->setFocus();
  Grid()->setCurrentIndex(Grid()->model()->index(2, 1));
  QTest::keyClick(Grid(), Qt::Key_F2);
  ASSERT_TRUE(LabelEdit()->isVisible());
  Grid()->setCurrentIndex(Grid()->model()->index(0, 1));
  QApplication::processEvents();
  EXPECT_TRUE(Bold(2));
  EXPECT_FALSE(Bold(0));
  EXPECT_FALSE(Bold(3));
  EXPECT_EQ(StatusText(), loaded);  // the number the editor opened on is no typing

  LabelEdit()->setFocus();
  LabelEdit()->selectAll();
  QTest::keyClicks(LabelEdit(), "R1");
  EXPECT_EQ(StatusText(), "a label ends with a full stop");
  QTest::keyClicks(LabelEdit(), " B.");
  EXPECT_EQ(StatusText(), "a label holds only letters, digits and - # @ / _ $ before its full stop");
  LabelEdit()->selectAll();
  QTest::keyClicks(LabelEdit(), "R1.");
  EXPECT_EQ(StatusText(), loaded);
  QTest::keyClick(LabelEdit(), Qt::Key_Return);
  EXPECT_EQ(StatusText(), "R1. applied at 0200: 1 reference");
  EXPECT_FALSE(Bold(2));

  Grid()->setCurrentIndex(Grid()->model()->index(0, 1));
  QTest::keyClick(Grid(), Qt::Key_F2);
  LabelEdit()->selectAll();
  QTest::keyClicks(LabelEdit(), "r1.");
  EXPECT_EQ(StatusText(), "R1. is already the label at line 0200");
  QTest::keyClick(LabelEdit(), Qt::Key_Escape);
  EXPECT_EQ(StatusText(), "R1. applied at 0200: 1 reference");
}

// File > Automate tells of the files whose unnumbered lines were left out.
TEST_F(UnsavedWork, AutomateNamesTheFilesWhoseUnnumberedLinesWereLeftOut) {
  Start();
  form_->State().conversion.templateLines = {"LABEL(READ)=R<SEQ1>."};
  ASSERT_TRUE(LoadTemplates(form_->State().conversion));
  TempDir source, destination;
  source.Write("a.txt", CrLf({"0100 READ X", "a line without a number", "0200 LOOP (0100)"}));
  source.Write("b.txt", CrLf({"0100 READ X", "0200 LOOP (0100)"}));
  dialogs_.directoryAnswers = {source.path(), destination.path()};
  Entry("FileAutomate")->trigger();
  EXPECT_EQ(Child<QLabel>("LoadStatus")->text(),
            "Automate: 2 of 2 files converted and written; lines without a line number were left out of a.txt");
  EXPECT_FALSE(form_->isWindowModified());
  EXPECT_FALSE(Entry("EditUndo")->isEnabled());
}

}  // namespace
}  // namespace korvante
