// The main window from the keyboard: the standard shortcuts, Enter and F2 on a grid row,
// Enter and Esc in the label editor, and the keys that open the grid's context menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/qt/main_window_fixture.h"
#include "settings/qt/help_window.h"
#include "support/workspace_fixture.h"
#include "window/template_run_commands.h"

namespace korvante {
namespace {

const std::vector<std::string> kProgram = {"0100 READ EMPLOYEES", "0200 FIND CARS", "0300 LOOP (0100)",
                                           "0400 LOOP (0200)"};

class Keyboard : public MainWindowTest {
 protected:
  // The window, active, with kProgram loaded from source.txt.
  void StartLoaded() {
    Start();
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    LoadThroughDialog(dir_.Write("source.txt", CrLf(kProgram)));
  }
  QLineEdit* LabelEdit() const { return Child<QLineEdit>("LabelEdit"); }
  void FocusGridRow(int row) {
    Grid()->setFocus();
    Grid()->setCurrentIndex(Grid()->model()->index(row, 1));
  }
  QString Line(int index) const { return View()->toPlainText().split('\n')[index]; }
};

struct ShortcutCase {
  const char* entry;
  QKeySequence keys;
};

void PrintTo(const ShortcutCase& c, std::ostream* out) { *out << c.entry; }

class Shortcuts : public Keyboard, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(Shortcuts, AreTheStandardOnesAndShowInTheMenus) {
  Start();
  EXPECT_EQ(Child<QAction>(GetParam().entry)->shortcut(), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, Shortcuts,
                         ::testing::ValuesIn(std::vector<ShortcutCase>{
                             {"FileLoad", QKeySequence("Ctrl+O")},
                             {"FileSave", QKeySequence("Ctrl+S")},
                             {"FileSaveAs", QKeySequence("Ctrl+Shift+S")},
                             {"FileExit", QKeySequence("Ctrl+Q")},
                             {"HelpMenu", QKeySequence("F1")},
                         }),
                         [](const auto& info) { return std::string(info.param.entry); });

TEST_F(Keyboard, ShortcutsRunTheirCommandsWhenTheCommandIsOffered) {
  Start();
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  std::string path = dir_.Write("source.txt", CrLf(kProgram));
  dialogs_.fileAnswers.push_back(path);
  QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(dialogs_.fileQuestions.size(), 1u);
  EXPECT_EQ(Line(0), "0100 READ EMPLOYEES");

  QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);  // Load is not offered now
  EXPECT_EQ(dialogs_.fileQuestions.size(), 1u);

  dialogs_.fileAnswers.push_back(dir_.PathOf("copy"));
  QTest::keyClick(form_.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(dialogs_.fileQuestions.size(), 2u);
  EXPECT_EQ(dialogs_.fileQuestions[1].defaultExtension, "Txt");  // Save As's question
  EXPECT_EQ(dir_.Read("copy.Txt"), CrLf(kProgram));

  QTest::keyClick(form_.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(Shown(Button("LoadButton")));  // saved: Load is offered again
  dialogs_.fileAnswers.push_back(path);
  QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(dialogs_.fileQuestions.size(), 3u);

  QTest::keyClick(form_.get(), Qt::Key_F1);
  HelpWindow* help = form_->findChild<HelpWindow*>();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  help->close();

  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  QTest::keyClick(form_.get(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(form_->isVisible());
  EXPECT_TRUE(dialogs_.errors.empty());
}

class RowKeys : public Keyboard, public ::testing::WithParamInterface<Qt::Key> {};

// The key on a row of 0200 opens the editor there, as a double-click would.
TEST_P(RowKeys, OnAGridRowDoWhatADoubleClickDoes) {
  StartLoaded();
  FocusGridRow(3);  // the reference of 0200
  QTest::keyClick(Grid(), GetParam());
  EXPECT_EQ(form_->State().activeStatementRow, 3);
  EXPECT_TRUE(Shown(LabelEdit()));
  EXPECT_EQ(LabelEdit()->text(), "0200");
  EXPECT_TRUE(LabelEdit()->hasFocus());
  EXPECT_EQ(Line(0), "0100 READ EMPLOYEES");
}

INSTANTIATE_TEST_SUITE_P(MainWindow, RowKeys, ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_F2));

TEST_F(Keyboard, EnterInTheEditorAppliesAndEscClosesItWithoutApplying) {
  StartLoaded();
  form_->RefGridDblClick(Grid()->model()->index(0, 0));
  LabelEdit()->selectAll();
  QTest::keyClicks(LabelEdit(), "R1.");
  QTest::keyClick(LabelEdit(), Qt::Key_Escape);
  EXPECT_FALSE(Shown(LabelEdit()) || Shown(Button("ApplyButton")));
  EXPECT_EQ(Line(0), "0100 READ EMPLOYEES");

  form_->RefGridDblClick(Grid()->model()->index(0, 0));
  LabelEdit()->selectAll();
  QTest::keyClicks(LabelEdit(), "R1.");
  QTest::keyClick(LabelEdit(), Qt::Key_Enter);
  EXPECT_EQ(Line(0), "0100 R1. READ EMPLOYEES");
  EXPECT_FALSE(Shown(LabelEdit()));
}

// Apply is the window's default button: with an acceptable label typed, Enter presses it
// wherever the focus has gone, on a grid row too, and never presses the focused button.
class EnterElsewhere : public Keyboard, public ::testing::WithParamInterface<const char*> {};

TEST_P(EnterElsewhere, PressesApplyWhileTheEditorOffersIt) {
  StartLoaded();
  const std::string loaded = dir_.Read("source.txt");
  form_->RefGridDblClick(Grid()->model()->index(0, 0));
  LabelEdit()->selectAll();
  QTest::keyClicks(LabelEdit(), "R1.");
  ASSERT_TRUE(Shown(Button("ApplyButton")) && Button("ApplyButton")->isEnabled());
  QWidget* elsewhere = Child<QWidget>(GetParam());
  elsewhere->setFocus();
  QTest::keyClick(elsewhere, Qt::Key_Return);
  EXPECT_EQ(Line(0), "0100 R1. READ EMPLOYEES");
  EXPECT_FALSE(Shown(LabelEdit()));
  EXPECT_EQ(dir_.Read("source.txt"), loaded);  // Apply, not Save
}

INSTANTIATE_TEST_SUITE_P(MainWindow, EnterElsewhere,
                         ::testing::Values("SourceRE", "SaveButton", "RefGrid"));

// While Apply is offered F2 still opens the editor on another row, applying nothing; so
// does Enter while the typed label is not acceptable and Apply is not offered.
TEST_F(Keyboard, ARowKeyMovesTheOpenEditorWithoutApplying) {
  const struct {
    const char* typed;
    Qt::Key key;
  } cases[] = {{"R1.", Qt::Key_F2}, {"1", Qt::Key_Return}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    StartLoaded();
    form_->RefGridDblClick(Grid()->model()->index(0, 0));
    LabelEdit()->selectAll();
    QTest::keyClicks(LabelEdit(), c.typed);
    FocusGridRow(3);  // the reference of 0200
    QTest::keyClick(Grid(), c.key);
    EXPECT_EQ(LabelEdit()->text(), "0200");
    EXPECT_TRUE(LabelEdit()->hasFocus());
    EXPECT_EQ(Line(0), "0100 READ EMPLOYEES");
  }
}

// However the editor opens, on the number or on a proposed label, the user types the label
// at once: the text shown is selected and gives way to what is typed.
struct EditorOpening {
  const char* name;
  std::function<void(MainWindow& form, QTableView* grid)> open;
};

void PrintTo(const EditorOpening& o, std::ostream* out) { *out << o.name; }

class EditorOpenings : public Keyboard, public ::testing::WithParamInterface<EditorOpening> {};

TEST_P(EditorOpenings, SelectTheTextSoThatTypingReplacesIt) {
  StartLoaded();
  form_->State().conversion.templateLines = {"LABEL(READ)=R<SEQ2>."};
  ASSERT_TRUE(LoadTemplates(form_->State().conversion));
  FocusGridRow(1);  // the reference of 0100
  GetParam().open(*form_, Grid());
  ASSERT_TRUE(LabelEdit()->hasFocus());
  QTest::keyClicks(LabelEdit(), "r7.");
  EXPECT_EQ(LabelEdit()->text(), "R7.");
  EXPECT_TRUE(Shown(Button("ApplyButton")));
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, EditorOpenings,
    ::testing::ValuesIn(std::vector<EditorOpening>{
        {"DoubleClick",
         [](MainWindow&, QTableView* grid) {
           QPoint cell = grid->visualRect(grid->currentIndex()).center();
           QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
           QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
         }},
        {"F2", [](MainWindow&, QTableView* grid) { QTest::keyClick(grid, Qt::Key_F2); }},
        {"Edit",
         [](MainWindow& form, QTableView*) {
           form.ActionMenuClick();
           form.PopupEditClick();
         }},
        {"Generate",
         [](MainWindow& form, QTableView*) {
           form.ActionMenuClick();
           form.PopupGenerateClick();
         }},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// However the editor closes, the keyboard is back on the grid: a Space that follows must not
// reach the Save button beside it.
struct EditorClosing {
  const char* name;
  std::function<void(QLineEdit* edit, QPushButton* apply)> close;
};

void PrintTo(const EditorClosing& c, std::ostream* out) { *out << c.name; }

class EditorClosings : public Keyboard, public ::testing::WithParamInterface<EditorClosing> {};

TEST_P(EditorClosings, GiveTheKeyboardBackToTheGrid) {
  StartLoaded();
  FocusGridRow(0);
  QTest::keyClick(Grid(), Qt::Key_Return);
  LabelEdit()->selectAll();
  QTest::keyClicks(LabelEdit(), "R1.");
  GetParam().close(LabelEdit(), Button("ApplyButton"));
  ASSERT_FALSE(Shown(LabelEdit()));
  EXPECT_TRUE(Grid()->hasFocus());

  const std::string saved = dir_.Read("source.txt");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(dir_.Read("source.txt"), saved);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);  // the grid goes on by keyboard
  EXPECT_TRUE(LabelEdit()->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, EditorClosings,
    ::testing::ValuesIn(std::vector<EditorClosing>{
        {"EnterApplies", [](QLineEdit* edit, QPushButton*) { QTest::keyClick(edit, Qt::Key_Return); }},
        {"EscCloses", [](QLineEdit* edit, QPushButton*) { QTest::keyClick(edit, Qt::Key_Escape); }},
        {"ApplyClicked",
         [](QLineEdit*, QPushButton* apply) {
           apply->setFocus();  // a click gives a button the focus
           QTest::mouseClick(apply, Qt::LeftButton);
         }},
    }),
    [](const auto& info) { return std::string(info.param.name); });

struct MenuKey {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

void PrintTo(const MenuKey& k, std::ostream* out) { *out << k.name; }

class ContextMenuKeys : public Keyboard, public ::testing::WithParamInterface<MenuKey> {};

TEST_P(ContextMenuKeys, OpenTheContextMenuOverTheCurrentCell) {
  StartLoaded();
  FocusGridRow(1);  // the reference of 0100
  QTest::keyClick(Grid(), GetParam().key, GetParam().modifiers);
  QMenu* menu = Menu("PopMenu");
  ASSERT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->actions()[0]->iconText(), "Edit 0100");
  QRect cell = Grid()->visualRect(Grid()->currentIndex());
  EXPECT_EQ(menu->pos(), Grid()->viewport()->mapToGlobal(cell.center()));
  menu->hide();
}

INSTANTIATE_TEST_SUITE_P(MainWindow, ContextMenuKeys,
                         ::testing::ValuesIn(std::vector<MenuKey>{
                             {"ShiftF10", Qt::Key_F10, Qt::ShiftModifier},
                             {"MenuKey", Qt::Key_Menu, Qt::NoModifier},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvante
