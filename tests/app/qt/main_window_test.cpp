/*
 * Drives the main window as a user would, with menu entries, buttons, keys and mouse, and checks
 * what it then shows: source text, reference grid, colours, sizes and enabled state. A typical
 * test writes a source file into a temporary folder, starts the window with or without it, loads
 * it through a scripted dialog and compares the result with the constants below. Answers to
 * dialogs are queued before the command that asks for them, and the messages, errors and questions
 * are read back afterwards from the same object. The last test does without the fixture and checks
 * only how the window is placed on a screen.
 */
#include "app/qt/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/qt/main_window_fixture.h"
#include "app/qt/view_colours.h"
#include "app/qt/window_placement.h"
#include "qt/one_advance.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/workspace_fixture.h"

namespace korvante {
namespace {

// One line of each kind the tests need: a comment, a statement that is referred to (0100), a
// statement without any reference (0200) and one that holds a reference (0300). The grid is
// expected to list only 0100 and 0300.
const std::vector<std::string> kSource = {"0010 * DEMO", "0100 READ EMPLOYEES", "0200 DISPLAY NAME",
                                          "0300 LOOP (0100)"};
// The tests write kSource with CRLF ends, but the view gives back plain "\n" and a newline after
// the last line too.
const QString kShownSource =
    "0010 * DEMO\n0100 READ EMPLOYEES\n0200 DISPLAY NAME\n0300 LOOP (0100)\n";

// Enabled and visible are checked separately: FileSave starts greyed but present, while
// PopupGenerate starts neither enabled nor visible.
struct Entry {
  const char* name;
  const char* caption;  // "&" marks the letter Alt reaches it by
  bool enabled;
  bool visible;
};

// The entries are compared by position, so their order here must be the order in the menu.
struct MenuEntries {
  const char* menu;
  std::vector<Entry> entries;
};

// The state before any source is loaded. A new, moved or renamed menu entry has to be entered here
// as well.
const std::vector<MenuEntries> kInitialMenus = {
    {"FileMenu",
     {{"FileLoad", "&Load", true, true},
      {"FileSave", "&Save", false, true},
      {"FileSaveAs", "Save &As", false, true},
      {"FileClear", "&Clear", true, true},
      {"FileThreshold", "&Threshold", true, true},
      {"FileAutomate", "A&utomate", true, true},
      {"FileExit", "E&xit", true, true}}},
    {"ActionMenu",
     {{"ActionEdit", "&Edit", true, true},
      {"ActionGenerate", "&Generate", true, true},
      {"ActionAutomatic", "A&utomate", true, true},
      {"ActionSplit", "&Split", true, true},
      {"ActionSplitAll", "Split &All", true, true},
      {"ActionList", "&List Labels", true, true}}},
    {"TemplatesMenu",
     {{"TemplatesApply", "&Apply", true, true},
      {"TemplatesNew", "&New", true, true},
      {"TemplatesModify", "&Modify", true, true},
      {"TemplatesOpen", "&Open", true, true}}},
    {"PopMenu",
     {{"PopupEdit", "&Edit", true, true},
      {"PopupGenerate", "&Generate", false, false},
      {"PopupAutomatic", "A&utomatic", false, false},
      {"PopupSplit", "&Split", false, false}}},
};

TEST_F(MainWindowTest, StartsWithItsControlsAndMenusAsCreated) {
  MainWindow& form = Start();
  EXPECT_EQ(form.objectName(), "MainWindow");
  EXPECT_EQ(form.windowTitle(), "Convert Numeric Line References to Labels.");

  EXPECT_EQ(Button("LoadButton")->text(), "Load");
  EXPECT_TRUE(Shown(Button("LoadButton")) && Button("LoadButton")->isEnabled());
  EXPECT_EQ(Button("SaveButton")->text(), "Save");
  // The "or" inside EXPECT_FALSE demands both: the button is hidden and it is disabled.
  EXPECT_FALSE(Shown(Button("SaveButton")) || Button("SaveButton")->isEnabled());
  EXPECT_EQ(Button("ApplyButton")->text(), "Apply");
  EXPECT_FALSE(Shown(Button("ApplyButton")));
  EXPECT_EQ(Child<QLabel>("LabelCaption")->text(), "Change Label");
  EXPECT_FALSE(Shown(Child<QLabel>("LabelCaption")));
  EXPECT_FALSE(Shown(Child<QLineEdit>("LabelEdit")));
  EXPECT_TRUE(Child<QLabel>("LabelCaption")->font().bold());
  EXPECT_TRUE(View()->toPlainText().isEmpty());
  EXPECT_TRUE(View()->isReadOnly());
  // The source, the grid and the label are drawn in one advance per character.
  EXPECT_TRUE(OneAdvance(View()->font())) << QFontInfo(View()->font()).family().toStdString();
  EXPECT_TRUE(OneAdvance(Grid()->font())) << QFontInfo(Grid()->font()).family().toStdString();
  EXPECT_TRUE(OneAdvance(Child<QLineEdit>("LabelEdit")->font()));

  // Before the first fill the heading is empty; one empty row stands below it.
  EXPECT_EQ(GridTexts(), (std::vector<std::vector<QString>>{{"", ""}, {"", ""}}));
  EXPECT_FALSE(Grid()->verticalHeader()->isVisible());
  EXPECT_EQ(Grid()->columnWidth(0), 79);
  // The two columns together fill the viewport exactly, leaving neither a gap nor anything to
  // scroll sideways.
  EXPECT_EQ(Grid()->columnWidth(0) + Grid()->columnWidth(1), Grid()->viewport()->width());
  EXPECT_EQ(Grid()->rowHeight(0), 18);
  EXPECT_EQ(Grid()->contextMenuPolicy(), Qt::CustomContextMenu);

  QStringList bar;
  for (QAction* entry : form.menuBar()->actions()) bar << entry->text();
  EXPECT_EQ(bar, QStringList({"&File", "&Edit", "&Actions", "&Templates", "&Help"}));
  // Only the menu's own action is disabled while there is no source; the entries inside it stay
  // enabled, as kInitialMenus expects.
  EXPECT_FALSE(Menu("ActionMenu")->menuAction()->isEnabled());
  EXPECT_TRUE(Menu("TemplatesMenu")->menuAction()->isEnabled());

  for (const MenuEntries& menu : kInitialMenus) {
    QList<QAction*> actions = Menu(menu.menu)->actions();
    // Stops the test before the loop below could index past the end of actions. Separators are
    // actions too and would count here.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(menu.entries.size())) << menu.menu;
    for (std::size_t i = 0; i < menu.entries.size(); ++i) {
      const auto& want = menu.entries[i];
      QAction* entry = actions[static_cast<qsizetype>(i)];
      EXPECT_EQ(entry->objectName(), want.name);
      EXPECT_EQ(entry->text(), want.caption) << want.name;
      EXPECT_EQ(entry->isEnabled(), want.enabled) << want.name;
      EXPECT_EQ(entry->isVisible(), want.visible) << want.name;
    }
  }
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(MainWindowTest, StartsWithAFileInSingleFileMode) {
  std::string path = dir_.Write("source.txt", CrLf(kSource));
  Start(path);

  EXPECT_EQ(View()->toPlainText(), kShownSource);
  EXPECT_FALSE(Shown(Button("LoadButton")));
  EXPECT_FALSE(Entry("FileClear")->isEnabled());
  EXPECT_TRUE(Menu("ActionMenu")->menuAction()->isEnabled());
  QPushButton* save = Button("SaveButton");
  EXPECT_TRUE(Shown(save) && save->isEnabled());
  EXPECT_EQ(save->text(), "Save && Exit");  // a doubled "&" shows as one
  // Unless it is set on its own, iconText is the text without its mnemonic marks, so the doubled
  // "&" comes out single.
  EXPECT_EQ(Entry("FileSave")->iconText(), "Save & Exit");
  QRect apply = Button("ApplyButton")->geometry();
  // The longer caption makes the button 16 wider and moves it 16 to the left, so its right edge
  // stays in line with Apply's: x - 16 + width + 16 is x + width.
  EXPECT_EQ(save->width(), apply.width() + 16);
  EXPECT_EQ(save->x(), apply.x() - 16);

  // The start-up sequence ran once: showing the window again or raising the event
  // does not load the file again.
  std::filesystem::remove(path);
  form_->hide();
  form_->show();
  QCoreApplication::processEvents();
  form_->FormActivate();
  // The file is gone by now, so a second attempt to load it would have left an error here.
  EXPECT_TRUE(dialogs_.errors.empty());
  EXPECT_EQ(View()->toPlainText(), kShownSource);
}

TEST_F(MainWindowTest, LoadShowsTheSourceItsReferencesAndTheirColours) {
  Start();
  LoadThroughDialog(dir_.Write("source.txt", CrLf(kSource)));

  ASSERT_EQ(dialogs_.fileQuestions.size(), 1u);
  EXPECT_EQ(dialogs_.fileQuestions[0].title, "Select/Create file");
  EXPECT_EQ(View()->toPlainText(), kShownSource);
  // The first row is the heading. 0300 has an empty label cell because no line refers to it; it is
  // listed for the reference it holds.
  EXPECT_EQ(GridTexts(), (std::vector<std::vector<QString>>{{"Label", "Source Code"},
                                                            {"0100", "0100 READ EMPLOYEES"},
                                                            {"", "0300 LOOP (0100)"}}));
  // One letter stands for each character of the line, and a dot for one without a special colour;
  // this line has 11 characters and 11 dots.
  EXPECT_EQ(ViewColours(*View(), 0), "...........");
  EXPECT_EQ(ViewColours(*View(), 1), "BBBB...............");
  EXPECT_EQ(ViewColours(*View(), 2), ".................");
  EXPECT_EQ(ViewColours(*View(), 3), "...........RRRR.");

  EXPECT_FALSE(Shown(Button("LoadButton")));
  EXPECT_TRUE(Shown(Button("SaveButton")) && Button("SaveButton")->isEnabled());
  EXPECT_TRUE(Menu("ActionMenu")->menuAction()->isEnabled());
  EXPECT_EQ(Grid()->columnWidth(0), 79);
}

TEST_F(MainWindowTest, TheGridsCurrentRowIsTheViewsBothWays) {
  MainWindow& form = Start();
  EXPECT_EQ(Grid()->currentIndex().row(), 0);
  // refGrid counts the heading as row 0 and the view does not, so a row in the view is one less
  // than the same row in refGrid.
  EXPECT_EQ(form.State().conversion.refGrid.CurrentRow(), 1);
  // A fill leaves the grid on its first data row, the view's first row.
  LoadThroughDialog(dir_.Write("source.txt", CrLf(kSource)));
  EXPECT_EQ(form.State().conversion.refGrid.CurrentRow(), 1);
  EXPECT_EQ(Grid()->currentIndex().row(), 0);

  QTableView* grid = Grid();
  // Model row 1 is the second data row, hence row 2 in refGrid. The click goes to the viewport
  // because visualRect gives viewport coordinates.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(grid->model()->index(1, 1)).center());
  EXPECT_EQ(form.State().conversion.refGrid.CurrentRow(), 2);

  form.State().conversion.refGrid.SetCurrentRow(1);
  OpenFileMenu();  // any command mirrors the grid afterwards
  EXPECT_EQ(Grid()->currentIndex().row(), 0);
}

TEST_F(MainWindowTest, FileMenuOffersLoadAndSaveAsTheButtonsDoAndClearEmptiesTheWindow) {
  Start();
  std::string path = dir_.Write("source.txt", CrLf(kSource));
  LoadThroughDialog(path);
  // The menu is opened before its entries are read, here and after Clear, so that the checks see
  // them as a user would on opening it.
  OpenFileMenu();
  EXPECT_FALSE(Entry("FileLoad")->isEnabled());
  EXPECT_TRUE(Entry("FileSave")->isEnabled());

  Entry("FileClear")->trigger();
  EXPECT_TRUE(View()->toPlainText().isEmpty());
  // Clear keeps the heading texts, unlike a newly started window, whose heading is still empty.
  EXPECT_EQ(GridTexts(), (std::vector<std::vector<QString>>{{"Label", "Source Code"}, {"", ""}}));
  EXPECT_TRUE(Shown(Button("LoadButton")) && Button("LoadButton")->isEnabled());
  EXPECT_FALSE(Shown(Button("SaveButton")));
  OpenFileMenu();
  EXPECT_TRUE(Entry("FileLoad")->isEnabled());
  EXPECT_FALSE(Entry("FileSave")->isEnabled());

  dialogs_.fileAnswers.push_back(path);
  Entry("FileLoad")->trigger();
  EXPECT_EQ(View()->toPlainText(), kShownSource);
}

TEST_F(MainWindowTest, ASystransFileIsRefusedAndNotOfferedForSaving) {
  Start();
  // The second line is an ordinary statement, so a file let through by mistake would have text to
  // show.
  LoadThroughDialog(dir_.Write("systrans.txt", CrLf({"*H**ENAT", "0100 READ X"})));
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "Can't handle SYSTRANS files yet");
  EXPECT_EQ(dialogs_.messages[0].caption, "Sorry");
  EXPECT_TRUE(View()->toPlainText().isEmpty());
  // A refused file hides Load without offering Save, whereas a file that cannot be opened leaves
  // Load in place.
  EXPECT_FALSE(Shown(Button("LoadButton")));
  EXPECT_FALSE(Shown(Button("SaveButton")));
}

TEST_F(MainWindowTest, AFileThatCannotBeReadIsReportedAndChangesNothingElse) {
  MainWindow& form = Start();
  std::string missing = dir_.PathOf("missing.txt");
  LoadThroughDialog(missing);
  EXPECT_EQ(dialogs_.errors, std::vector<std::string>{"Cannot open file " + missing});
  EXPECT_EQ(form.State().currentFileName, "");
  EXPECT_TRUE(Shown(Button("LoadButton")));
  EXPECT_FALSE(Shown(Button("SaveButton")));
  EXPECT_FALSE(Menu("ActionMenu")->menuAction()->isEnabled());
}

TEST_F(MainWindowTest, AStartUpFileThatCannotBeReadLeavesNothingToSave) {
  Start(dir_.path());  // it exists, but a folder cannot be read as a file
  EXPECT_EQ(dialogs_.errors, std::vector<std::string>{"Cannot open file " + dir_.path()});
  // In single file mode Load stays hidden and Clear disabled even when the start-up file fails to
  // load.
  EXPECT_FALSE(Shown(Button("LoadButton")));
  EXPECT_FALSE(Entry("FileClear")->isEnabled());
  EXPECT_FALSE(Shown(Button("SaveButton")));
}

TEST_F(MainWindowTest, TypingInTheLabelEditorOffersApplyForAnAcceptableLabelOnly) {
  Start();
  LoadThroughDialog(dir_.Write("source.txt", CrLf(kSource)));
  QLineEdit* edit = Child<QLineEdit>("LabelEdit");
  // The letters are turned into capitals as they are typed. "R1" is not accepted yet because it
  // lacks the full stop.
  QTest::keyClicks(edit, "r1");
  EXPECT_FALSE(Button("ApplyButton")->isEnabled());
  QTest::keyClicks(edit, ".");
  EXPECT_EQ(edit->text(), "R1.");
  EXPECT_TRUE(Button("ApplyButton")->isEnabled());

  // The normalised text keeps the cursor where the user is typing.
  edit->setCursorPosition(1);
  QTest::keyClicks(edit, "x");
  EXPECT_EQ(edit->text(), "RX1.");
  EXPECT_EQ(edit->cursorPosition(), 2);
  // From the cursor at 2 the first Backspace removes the X and the second the R. That leaves "1.",
  // which is refused although it ends with a full stop.
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_FALSE(Button("ApplyButton")->isEnabled());
}

TEST_F(MainWindowTest, ControlsStandWhereTheClientSizePutsThem) {
  MainWindow& form = Start();
  form.resize(1200, 900);
  QCoreApplication::processEvents();
  // Positions follow from the central widget, which is smaller than the window because the menu
  // bar takes part of the height.
  QSize client = form.centralWidget()->size();
  int w = client.width(), h = client.height();
  // The divisions are whole-number ones and come after the multiplication. With a client of 1200
  // by 850 the view is 1196 by 510, the grid starts at 514 and is 797 by 329, and Save starts at
  // 818, so grid and button both end at 843.
  EXPECT_EQ(View()->geometry(), QRect(1, 1, w - 4, h * 3 / 5));
  EXPECT_EQ(Grid()->geometry(), QRect(1, h * 3 / 5 + 4, (w - 4) * 2 / 3, h - (h * 3 / 5 + 4) - 7));
  EXPECT_EQ(Button("ApplyButton")->geometry(),
            QRect(w - 49 - 16, h * 3 / 5 + 4 + 4 + 13 + 4, 49, 25));
  EXPECT_EQ(Button("SaveButton")->geometry(), QRect(w - 49 - 16, h - 7 - 25, 49, 25));
}

TEST_F(MainWindowTest, TheCaptionAndTheColumnsShowTheirWholeText) {
  MainWindow& form = Start();
  std::string path = dir_.Write("source.txt", CrLf(kSource));
  LoadThroughDialog(path);
  QLabel* caption = Child<QLabel>("LabelCaption");
  QLineEdit* edit = Child<QLineEdit>("LabelEdit");
  EXPECT_GE(caption->width(), caption->sizeHint().width());
  EXPECT_GE(caption->height(), caption->sizeHint().height());
  // QRect::bottom() is the last row inside the rectangle, so 1 leads to the first row below it and
  // 4 is the gap.
  EXPECT_EQ(edit->y(), caption->geometry().bottom() + 1 + 4);  // the editor stands below it
  EXPECT_EQ(Button("ApplyButton")->y(), edit->y());

  // The Source Code column takes what the Label column leaves, also when the window grows.
  form.resize(1300, 900);
  QCoreApplication::processEvents();
  EXPECT_EQ(Grid()->columnWidth(0) + Grid()->columnWidth(1), Grid()->viewport()->width());

  // A long label widens its column when there is room; the user's width holds otherwise.
  form.RefGridDblClick(Grid()->model()->index(0, 0));
  // Selects what the editor opened with, so that the typed label replaces it instead of being
  // added to it.
  edit->selectAll();
  QTest::keyClicks(edit, "AVERYLONGLABELNAME1.");
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_EQ(GridTexts()[1][0], "AVERYLONGLABELNAME1.");
  // The whole label fits in the cell: the column less the grid's line and the text margins.
  const int margin = Grid()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Grid()) + 1;
  // If the style's margin is 2, margin is 3 and the column must be at least 7 wider than the text:
  // 1 for the grid line and 3 on either side.
  EXPECT_GE(Grid()->columnWidth(0) - 1 - 2 * margin, Grid()->fontMetrics().horizontalAdvance("AVERYLONGLABELNAME1."));
  EXPECT_GT(Grid()->columnWidth(0), 79);
  EXPECT_EQ(Grid()->columnWidth(0) + Grid()->columnWidth(1), Grid()->viewport()->width());

  // Another source with short labels: the column the window widened is narrow again.
  dialogs_.saveAnswers.push_back(SaveChoice::Discard);
  // The applied label is not saved, so Clear asks first; the Discard queued above lets it go on.
  Entry("FileClear")->trigger();
  LoadThroughDialog(path);
  EXPECT_EQ(Grid()->columnWidth(0), 79);

  // Stands for the user dragging the column. 60 is narrower than the usual 79, so a return to the
  // usual width would show.
  Grid()->setColumnWidth(0, 60);
  OpenFileMenu();
  EXPECT_EQ(Grid()->columnWidth(0), 60);
  Entry("FileClear")->trigger();
  LoadThroughDialog(path);
  // Unlike the width the window chose for the long label, this one outlasts both a command and a
  // new source.
  EXPECT_EQ(Grid()->columnWidth(0), 60);
}

// A line longer than the Source Code column is elided there, and shown whole in the cell's
// tool tip.
TEST_F(MainWindowTest, ALongLineIsShownWholeInItsCellsToolTip) {
  Start();
  // The reference to 0100 gives this line a row in the grid; with its 417 characters it is too
  // long for the column.
  const std::string longLine = "0200 LOOP (0100) " + std::string(400, 'Y');
  LoadThroughDialog(dir_.Write("source.txt", CrLf({"0100 READ EMPLOYEES", longLine})));
  const QModelIndex cell = Grid()->model()->index(1, 1);
  // Makes sure the text really is cut off; otherwise the tool tip check would prove little.
  ASSERT_LT(Grid()->columnWidth(1), Grid()->sizeHintForIndex(cell).width());  // elided
  EXPECT_EQ(cell.data(Qt::ToolTipRole).toString().toStdString(), longLine);
}

TEST(MainWindowPlacement, OpensAtNineTenthsCentredAndNeverSmallerThanFourFifths) {
  ScriptedDialogs dialogs;
  MainWindow form("", dialogs);
  PlaceMainWindow(form, QRect(100, 50, 1280, 1024));
  // Nine tenths of 1280 by 1024 is 1152 by 921, fractions dropped. Centred, that leaves 64 at the
  // left and 51 at the top, added to the screen's own corner: 100 + 64 = 164 and 50 + 51 = 101.
  EXPECT_EQ(form.geometry(), QRect(164, 101, 1152, 921));
  // Four fifths of 1280 by 1024, the fraction dropped again: 819.2 becomes 819. The resize below
  // asks for less in both directions and is held at this minimum.
  EXPECT_EQ(form.minimumSize(), QSize(1024, 819));
  form.resize(800, 600);
  EXPECT_EQ(form.size(), QSize(1024, 819));
}

}  // namespace
}  // namespace korvante
