// The conversion commands driven through the main window: the grid's double-click and
// the label editor, the Actions and context menus, the template run and its hold on
// user input, and the batch run's progress.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/qt/main_window_fixture.h"
#include "app/qt/view_colours.h"
#include "settings/qt/help_window.h"
#include "support/workspace_fixture.h"
#include "window/qt/qt_dialogs.h"
#include "window/template_run_commands.h"

namespace korvante {
namespace {

// Two referenced statements; the grid's view rows are 0100, its reference, 0200 and its
// reference.
const std::vector<std::string> kProgram = {"0010 * DEMO", "0100 READ EMPLOYEES", "0200 FIND CARS",
                                           "0300 LOOP (0100)", "0400 LOOP (0200)"};
const std::vector<std::string> kBothTemplates = {"LABEL(READ)=R<SEQ1>.", "LABEL(FIND)=F<SEQ1>."};

class Conversion : public MainWindowTest {
 protected:
  void StartWith(const std::vector<std::string>& source) {
    Start();
    LoadThroughDialog(dir_.Write("source.txt", CrLf(source)));
  }

  void UseTemplates(const std::vector<std::string>& lines) {
    form_->State().conversion.templateLines = lines;
    ASSERT_TRUE(LoadTemplates(form_->State().conversion));
  }

  void ClickRow(int row) { QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, CellCentre(row)); }

  // What the window system sends for a double-click: a click, then a second press
  // reported as a double-click, and its release.
  void DoubleClickRow(int row) {
    ClickRow(row);
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, CellCentre(row));
    QTest::mouseRelease(Grid()->viewport(), Qt::LeftButton, {}, CellCentre(row));
  }

  // A right click on a row, and the context menu request that follows it.
  void RightClickRow(int row) {
    QPoint at = CellCentre(row);
    QTest::mouseClick(Grid()->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, Grid()->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(Grid()->viewport(), &request);
  }

  // The captions of the entries a menu offers. An entry is offered when it is shown,
  // and then it is enabled too; List Labels is always shown.
  QStringList Offered(const char* menu) const {
    QStringList captions;
    for (QAction* entry : Menu(menu)->actions()) {
      if (!entry->isVisible()) {
        EXPECT_FALSE(entry->isEnabled()) << entry->objectName().toStdString();
        continue;
      }
      if (entry->objectName() != "ActionList") {
        EXPECT_TRUE(entry->isEnabled()) << entry->objectName().toStdString();
      }
      captions << entry->iconText();  // the caption without its mnemonic
    }
    return captions;
  }

  QString ViewText() const { return View()->toPlainText(); }
  QLineEdit* LabelEdit() const { return Child<QLineEdit>("LabelEdit"); }
  bool EditorOpen() const {
    return Shown(LabelEdit()) || Shown(Button("ApplyButton")) || Shown(Child<QLabel>("LabelCaption"));
  }
};

TEST_F(Conversion, ADoubleClickAndEnterApplyTheTypedLabel) {
  StartWith(kProgram);
  DoubleClickRow(1);  // a reference of 0100
  EXPECT_EQ(form_->State().conversion.refGrid.CurrentRow(), 2);
  ASSERT_TRUE(Shown(LabelEdit()));
  EXPECT_EQ(LabelEdit()->text(), "0100");
  EXPECT_FALSE(Shown(Button("ApplyButton")));  // a line number is no label

  LabelEdit()->selectAll();
  QTest::keyClicks(LabelEdit(), "r1.");
  EXPECT_TRUE(Button("ApplyButton")->isEnabled());
  QTest::keyClick(LabelEdit(), Qt::Key_Return);

  EXPECT_EQ(ViewText(),
            "0010 * DEMO\n0100 R1. READ EMPLOYEES\n0200 FIND CARS\n0300 LOOP (R1.)\n0400 LOOP (0200)\n");
  EXPECT_EQ(ViewColours(*View(), 1), "BBBB.GGG...............");
  EXPECT_EQ(ViewColours(*View(), 3), "...........RRR.");
  EXPECT_EQ(ViewColours(*View(), 4), "...........RRRR.");
  EXPECT_EQ(GridTexts(), (std::vector<std::vector<QString>>{{"Label", "Source Code"},
                                                            {"R1.", "0100 R1. READ EMPLOYEES"},
                                                            {"", "0300 LOOP (R1.)"},
                                                            {"0200", "0200 FIND CARS"},
                                                            {"", "0400 LOOP (0200)"}}));
  EXPECT_FALSE(EditorOpen());
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(Conversion, ALabelOfFortyCharactersIsOfferedAndApplied) {
  StartWith(kProgram);
  DoubleClickRow(0);
  LabelEdit()->selectAll();
  QTest::keyClicks(LabelEdit(), "read-every-employee-by-name-and-city-01.");
  ASSERT_TRUE(Shown(Button("ApplyButton")));
  EXPECT_EQ(LabelEdit()->text(), "READ-EVERY-EMPLOYEE-BY-NAME-AND-CITY-01.");
  QTest::keyClick(LabelEdit(), Qt::Key_Return);

  EXPECT_EQ(ViewText().split('\n')[1], "0100 READ-EVERY-EMPLOYEE-BY-NAME-AND-CITY-01. READ EMPLOYEES");
  EXPECT_EQ(ViewText().split('\n')[3], "0300 LOOP (READ-EVERY-EMPLOYEE-BY-NAME-AND-CITY-01.)");
  EXPECT_EQ(GridTexts()[1][0], "READ-EVERY-EMPLOYEE-BY-NAME-AND-CITY-01.");
  EXPECT_FALSE(EditorOpen());
}

TEST_F(Conversion, EnterDoesNothingWhileApplyIsNotOffered) {
  StartWith(kProgram);
  DoubleClickRow(0);
  LabelEdit()->selectAll();
  QTest::keyClicks(LabelEdit(), "R1");  // no final full stop
  QTest::keyClick(LabelEdit(), Qt::Key_Return);
  EXPECT_EQ(ViewText().split('\n')[1], "0100 READ EMPLOYEES");
  EXPECT_TRUE(Shown(LabelEdit()));
}

struct MenuSituation {
  const char* name;
  std::vector<std::string> source;
  bool templates;
  bool labelled;  // every statement labelled by a template run first
  QStringList context;  // empty: the context menu does not open
  QStringList actions;
  bool listLabelsEnabled;
};

void PrintTo(const MenuSituation& situation, std::ostream* out) { *out << situation.name; }

// The current row is the reference row of the first statement; the right click is on
// the second statement's row, which the menus do not act on.
const std::vector<MenuSituation> kMenuSituations = {
    {"NumberedWithTemplates", kProgram, true, false,
     {"Edit 0100", "Generate 0100", "Automate 0100"},
     {"Edit 0100", "Generate 0100", "Automate 0100", "List Labels"}, false},
    {"NumberedWithoutTemplates", kProgram, false, false, {"Edit 0100"}, {"Edit 0100", "List Labels"}, false},
    {"AllLabelled", kProgram, true, true,
     {"Edit R1.", "Split R1."},
     {"Edit R1.", "Split R1.", "Split All", "List Labels"}, true},
    // List Labels keeps the state it had when no statement is found.
    {"NoStatementRow", {"0100 READ EMPLOYEES"}, true, false, {}, {"List Labels"}, true},
};

class MenuStates : public Conversion, public ::testing::WithParamInterface<MenuSituation> {};

TEST_P(MenuStates, OfferTheCommandsThatApplyToTheCurrentRowsStatement) {
  const MenuSituation& s = GetParam();
  StartWith(s.source);
  if (s.templates) UseTemplates(kBothTemplates);
  if (s.labelled) Entry("TemplatesApply")->trigger();
  ClickRow(s.source.size() > 1 ? 1 : 0);
  const int current = form_->State().conversion.refGrid.CurrentRow();

  RightClickRow(s.source.size() > 1 ? 2 : 0);
  EXPECT_EQ(form_->State().conversion.refGrid.CurrentRow(), current);
  EXPECT_EQ(Menu("PopMenu")->isVisible(), !s.context.isEmpty());
  if (!s.context.isEmpty()) {
    EXPECT_EQ(Offered("PopMenu"), s.context);
  }
  Menu("PopMenu")->hide();

  emit Menu("ActionMenu")->aboutToShow();
  EXPECT_EQ(Offered("ActionMenu"), s.actions);
  EXPECT_EQ(Entry("ActionList")->isEnabled(), s.listLabelsEnabled);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, MenuStates, ::testing::ValuesIn(kMenuSituations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Conversion, TheMenuEntriesReachTheirCommands) {
  StartWith(kProgram);
  UseTemplates(kBothTemplates);

  ClickRow(0);
  emit Menu("ActionMenu")->aboutToShow();
  Entry("ActionGenerate")->trigger();  // proposes the label
  EXPECT_EQ(LabelEdit()->text(), "R1.");
  Button("ApplyButton")->click();
  EXPECT_EQ(ViewText().split('\n')[1], "0100 R1. READ EMPLOYEES");

  ClickRow(2);
  RightClickRow(2);
  Entry("PopupAutomatic")->trigger();  // applies it at once
  EXPECT_EQ(ViewText().split('\n')[2], "0200 F1. FIND CARS");
  EXPECT_FALSE(EditorOpen());

  emit Menu("ActionMenu")->aboutToShow();
  Entry("ActionList")->trigger();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "F1.\r\nR1.\r\n");
  EXPECT_EQ(dialogs_.messages[0].caption, "Original & Converted Labels");

  ClickRow(0);
  RightClickRow(0);
  Entry("PopupEdit")->trigger();
  EXPECT_EQ(LabelEdit()->text(), "R1.");
  RightClickRow(0);
  Entry("PopupSplit")->trigger();
  EXPECT_EQ(ViewText(),
            "0010 * DEMO\n0100 R1.\n0110 READ EMPLOYEES\n0120 F1. FIND CARS\n0130 LOOP (R1.)\n"
            "0140 LOOP (F1.)\n");
  emit Menu("ActionMenu")->aboutToShow();
  Entry("ActionSplitAll")->trigger();
  EXPECT_EQ(ViewText(),
            "0010 * DEMO\n0100 R1.\n0110 READ EMPLOYEES\n0120 F1.\n0130 FIND CARS\n0140 LOOP (R1.)\n"
            "0150 LOOP (F1.)\n");
  EXPECT_EQ(GridTexts(), (std::vector<std::vector<QString>>{{"Label", "Source Code"}, {"", ""}}));
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(Conversion, TemplatesApplyConvertsEveryStatementWithOneWarning) {
  StartWith(kProgram);
  UseTemplates({"LABEL(READ)=R<SEQ1>."});
  emit Menu("TemplatesMenu")->aboutToShow();
  ASSERT_TRUE(Entry("TemplatesApply")->isEnabled());
  Entry("TemplatesApply")->trigger();

  EXPECT_EQ(ViewText(),
            "0010 * DEMO\n0100 R1. READ EMPLOYEES\n0200 FIND CARS\n0300 LOOP (R1.)\n0400 LOOP (0200)\n");
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "Line 0200 has not been labelled.");
  EXPECT_EQ(dialogs_.messages[0].caption, "WARNING !!");
  EXPECT_EQ(GridTexts()[1], (std::vector<QString>{"R1.", "0100 R1. READ EMPLOYEES"}));
  EXPECT_FALSE(EditorOpen());
  EXPECT_FALSE(dialogs_.busy);
}

// While the template run lets pending events through, commands that arrive wait for
// its end, and then run in the order they came in.
TEST_F(Conversion, ATemplateRunHoldsBackTheCommandsThatArriveDuringIt) {
  StartWith(kProgram);
  UseTemplates({"LABEL(READ)=R<SEQ1>."});
  const std::string next = dir_.Write("next.txt", CrLf({"0100 READ X", "0200 LOOP (0100)"}));
  dialogs_.fileAnswers.push_back(next);

  dialogs_.saveAnswers.push_back(SaveChoice::Discard);  // Clear throws the labels away
  const std::size_t questionsBefore = dialogs_.fileQuestions.size();
  QMetaObject::invokeMethod(Entry("FileClear"), &QAction::trigger, Qt::QueuedConnection);
  QMetaObject::invokeMethod(form_.get(), &MainWindow::LoadButtonClick, Qt::QueuedConnection);
  QMetaObject::invokeMethod(form_.get(), &QWidget::close, Qt::QueuedConnection);
  int runsWithEvents = 0;
  bool interrupted = false;
  dialogs_.onPendingEvents = [&] {
    QtDialogs().ProcessPendingEvents();
    ++runsWithEvents;
    interrupted = interrupted || ViewText().isEmpty() ||
                  dialogs_.fileQuestions.size() != questionsBefore || !form_->isVisible();
  };
  Entry("TemplatesApply")->trigger();

  EXPECT_EQ(runsWithEvents, 1);
  EXPECT_FALSE(interrupted);
  // The run went to its end over the grid it started on...
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "Line 0200 has not been labelled.");
  // ...and then Clear, Load and the close ran, in that order.
  EXPECT_EQ(dialogs_.saveQuestions.size(), 1u);
  EXPECT_EQ(dialogs_.fileQuestions.size(), questionsBefore + 1);
  EXPECT_EQ(form_->State().currentFileName, next);
  EXPECT_FALSE(form_->isVisible());
}

TEST_F(Conversion, ABatchRunShowsWhichFileItIsConverting) {
  Start();
  UseTemplates(kBothTemplates);
  TempDir source, destination;
  source.Write("a.txt", CrLf({"0100 READ X", "0200 LOOP (0100)"}));
  source.Write("b.txt", CrLf({"0100 FIND Y", "0200 LOOP (0100)"}));
  dialogs_.directoryAnswers = {source.path(), destination.path()};
  QStringList progress;
  dialogs_.onPendingEvents = [&] { progress << form_->statusBar()->currentMessage(); };
  Entry("FileAutomate")->trigger();

  // Each file's template run lets events through once, after the progress did.
  EXPECT_EQ(progress, QStringList({"File 1 of 2: a.txt", "File 1 of 2: a.txt", "File 2 of 2: b.txt",
                                   "File 2 of 2: b.txt"}));
  EXPECT_TRUE(form_->statusBar()->currentMessage().isEmpty());
  EXPECT_EQ(destination.Read("b.txt"), CrLf({"0100 F1. FIND Y", "0200 LOOP (F1.)"}));
  EXPECT_EQ(ViewText(), "0100 F1. FIND Y\n0200 LOOP (F1.)\n");
  EXPECT_EQ(GridTexts()[1], (std::vector<QString>{"F1.", "0100 F1. FIND Y"}));
}

// Runs command and, once a modal dialog is up, lets act drive it; a dialog act leaves
// open is closed. Returns the dialog's class name, or "" when none opened.
std::string WithModalDialog(const std::function<void()>& command,
                            const std::function<void(QWidget&)>& act) {
  std::string opened;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    opened = dialog->metaObject()->className();
    act(*dialog);
    if (dialog->isVisible()) dialog->close();
  });
  command();
  return opened;
}

TEST_F(Conversion, TheDialogCommandsOpenTheirDialogsOverTheWindow) {
  Start();
  EXPECT_EQ(WithModalDialog([&] { Entry("FileThreshold")->trigger(); },
                            [&](QWidget& dialog) { EXPECT_EQ(dialog.parentWidget(), form_.get()); }),
            "korvante::ThresholdDialog");

  // Templates > Open reads the chosen file into the template list; OK checks it.
  dialogs_.fileAnswers.push_back(dir_.Write("templates.txt", "LABEL(FIND)=F<SEQ3>.\r\n"));
  EXPECT_EQ(WithModalDialog([&] { Entry("TemplatesOpen")->trigger(); },
                            [](QWidget& dialog) {
                              dialog.findChild<QPushButton*>("OkButton")->click();
                            }),
            "korvante::TemplateListWindow");
  EXPECT_EQ(form_->windowTitle(), "Convert Numeric Line References to Labels: Templates available.");
  emit Menu("TemplatesMenu")->aboutToShow();
  EXPECT_TRUE(Entry("TemplatesModify")->isEnabled());
  EXPECT_FALSE(Entry("TemplatesApply")->isEnabled());  // no reference is listed

  Child<QAction>("HelpMenu")->trigger();
  auto* help = form_->findChild<HelpWindow*>();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  help->close();
  EXPECT_TRUE(dialogs_.errors.empty());
}

}  // namespace
}  // namespace korvante
