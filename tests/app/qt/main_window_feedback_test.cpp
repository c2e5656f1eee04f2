// What the main window shows when it speaks: the state behind each box, the status bar
// after a load and after an unattended start-up that could not convert, and a drop.
#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/qt/main_window_fixture.h"
#include "support/workspace_fixture.h"
#include "window/template_run_commands.h"

namespace korvante {
namespace {

class Feedback : public MainWindowTest {
 protected:
  QLineEdit* LabelEdit() const { return Child<QLineEdit>("LabelEdit"); }
  QString StatusText() const { return Child<QLabel>("LoadStatus")->text(); }
  QString ShownPath() const { return Child<QLabel>("CurrentPath")->text(); }
  void UseTemplates(const std::vector<std::string>& lines) {
    form_->State().conversion.templateLines = lines;
    ASSERT_TRUE(LoadTemplates(form_->State().conversion));
  }
};

// The start-up reads KORVANTE.INI from the working directory: the test's own folder.
class StartUp : public Feedback {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  std::filesystem::path previous_;
};

TEST_F(Feedback, TheOverflowWarningStandsOverTheClosedEditorAndTheConvertedText) {
  Start();
  LoadThroughDialog(dir_.Write("source.txt", CrLf({"0100 READ EMPLOYEES", "0200 LOOP (0100)"})));
  form_->State().conversion.lineLengthThreshold = 18;
  Grid()->setCurrentIndex(Grid()->model()->index(0, 0));
  form_->RefGridDblClick(Grid()->currentIndex());
  LabelEdit()->selectAll();
  QTest::keyClicks(LabelEdit(), "LONG1.");

  bool editorShown = true;
  QString statementLine;
  dialogs_.onBox = [&] {
    editorShown = Shown(LabelEdit()) || Shown(Button("ApplyButton"));
    statementLine = View()->toPlainText().split('\n')[0];
  };
  QTest::keyClick(LabelEdit(), Qt::Key_Return);

  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "Line 0100 overflowed.");
  EXPECT_FALSE(editorShown);
  EXPECT_EQ(statementLine, "0100 LONG1. READ EMPLOYEES");
}

TEST_F(Feedback, ABatchWarningStandsOverTheFileItIsAbout) {
  Start();
  LoadThroughDialog(dir_.Write("earlier.txt", CrLf({"0100 READ A", "0200 LOOP (0100)"})));
  form_->RefGridDblClick(Grid()->model()->index(0, 0));
  LabelEdit()->selectAll();
  QTest::keyClicks(LabelEdit(), "EARLY1.");  // an editor left open on the earlier file
  UseTemplates({"LABEL(READ)=R<SEQ1>."});

  TempDir source, destination;
  source.Write("a.txt", CrLf({"0100 READ X", "0200 LOOP (0100)"}));
  source.Write("b.txt", CrLf({"0100 FIND Y", "0200 LOOP (0100)"}));
  dialogs_.directoryAnswers = {source.path(), destination.path()};
  std::vector<std::vector<QString>> grid;
  QString view;
  bool editorShown = true;
  dialogs_.onBox = [&] {
    grid = GridTexts();
    view = View()->toPlainText();
    editorShown = Shown(LabelEdit()) || !LabelEdit()->text().isEmpty();
  };
  Entry("FileAutomate")->trigger();

  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "Line 0100 has not been labelled.");
  EXPECT_EQ(grid, (std::vector<std::vector<QString>>{
                      {"Label", "Source Code"}, {"0100", "0100 FIND Y"}, {"", "0200 LOOP (0100)"}}));
  EXPECT_EQ(view, "0100 FIND Y\n0200 LOOP (0100)\n");
  EXPECT_FALSE(editorShown);
  EXPECT_EQ(StatusText(), "Automate: 2 of 2 files converted and written");
}

// The status bar sums up a run over a mixed folder, whatever the last file was; the
// sub-folder is no file of the run.
TEST_F(Feedback, ABatchRunEndsSayingHowManyFilesItWrote) {
  Start();
  UseTemplates({"LABEL(READ)=R<SEQ1>."});
  TempDir source, destination;
  source.Write("a.txt", CrLf({"0100 READ X", "0200 LOOP (0100)"}));
  source.Write("m.txt", CrLf({"*H**ENAT", "0100 READ X"}));
  source.Write("n.txt", CrLf({"0100 READ X", "0200 LOOP (0100)"}));
  source.Write("z.txt", CrLf({"no line numbers here"}));
  std::filesystem::create_directory(source.PathOf("sub"));
  dialogs_.directoryAnswers = {source.path(), destination.path()};
  Entry("FileAutomate")->trigger();

  EXPECT_EQ(StatusText(),
            "Automate: 2 of 4 files converted and written; 2 files were not numbered Natural "
            "sources and were not written");
  EXPECT_EQ(destination.Read("n.txt"), CrLf({"0100 R1. READ X", "0200 LOOP (R1.)"}));
  EXPECT_FALSE(std::filesystem::exists(destination.PathOf("z.txt")));
}

TEST_F(StartUp, AnUnattendedWarningStandsOverTheSingleFileWindow) {
  dir_.Write("templates.txt", "LABEL(READ)=R<SEQ1>.\r\n");
  dir_.Write("KORVANTE.INI", "AUTOMATEDEFAULTTEMPLATES=Y\r\nDEFAULTTEMPLATEFILE=templates.txt\r\n");
  std::string source = dir_.Write("source.txt", CrLf({"0100 FIND X", "0200 LOOP (0100)"}));
  bool loadShown = true;
  QString title, save;
  dialogs_.onBox = [&] {
    loadShown = Shown(Button("LoadButton"));
    title = form_->windowTitle();
    save = Button("SaveButton")->isVisible() ? Button("SaveButton")->text() : QString();
  };
  Start(source);

  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "Line 0100 has not been labelled.");
  EXPECT_FALSE(loadShown);
  EXPECT_EQ(title, "source.txt[*] - Convert Numeric Line References to Labels: Templates available.");
  EXPECT_EQ(save, "Save && Exit");
}

TEST_F(Feedback, TheStartUpErrorStandsOverTheStartUpState) {
  bool loadShown = true, clearEnabled = true, saveShown = true;
  dialogs_.onBox = [&] {
    loadShown = Shown(Button("LoadButton"));
    clearEnabled = Entry("FileClear")->isEnabled();
    saveShown = Shown(Button("SaveButton"));
  };
  Start(dir_.path());  // it exists, but a folder cannot be read as a file

  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_FALSE(loadShown);
  EXPECT_FALSE(clearEnabled);
  EXPECT_FALSE(saveShown);
}

struct StatusCase {
  const char* name;
  std::vector<std::string> lines;
  const char* status;
};

void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class LoadStatus : public Feedback, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(LoadStatus, TheStatusBarTellsWhatTheLoadFound) {
  Start();
  std::string path = dir_.Write("source.txt", CrLf(GetParam().lines));
  LoadThroughDialog(path);
  EXPECT_EQ(StatusText(), GetParam().status);
  EXPECT_EQ(ShownPath(), QString::fromStdString(path));
  EXPECT_TRUE(dialogs_.errors.empty());

  Entry("FileClear")->trigger();
  EXPECT_TRUE(StatusText().isEmpty());
  EXPECT_TRUE(ShownPath().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, LoadStatus,
    ::testing::ValuesIn(std::vector<StatusCase>{
        {"Counts", {"0100 READ X", "0200 FIND Y", "0300 LOOP (0100)", "0400 LOOP (0200)", "0500 LOOP (0100)"},
         "source.txt: 2 referenced statements, 3 references"},
        {"UnnumberedLinesLeftOut", {"0100 READ X", "", "no number", "0200 LOOP (0100)"},
         "source.txt: 1 referenced statement, 1 reference; 2 lines without a line number were left out"},
        {"NoReference", {"0100 READ X"}, "source.txt: 0 referenced statements, 0 references"},
        {"NotNumbered", {"0100READ X", "0200 LOOP (0100)"}, "source.txt is not a numbered Natural source"},
        {"Systrans", {"*H**ENAT", "0100 READ X"},
         "source.txt is a SYSTRANS file; 1 line without a line number was left out"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// After a split that gave lines other numbers, the status bar names the lines that still
// hold a number in parentheses read as a reference; after one that renumbered nothing it
// says only what it split.
TEST_F(Feedback, ASplitThatRenumberedNamesTheNumbersLeftInTheStatusBar) {
  Start();
  UseTemplates({"LABEL(READ)=R<SEQ1>."});
  auto labelAndSplitAll = [this] {
    emit Menu("TemplatesMenu")->aboutToShow();
    Entry("TemplatesApply")->trigger();
    emit Menu("ActionMenu")->aboutToShow();
    ASSERT_TRUE(Entry("ActionSplitAll")->isEnabled());
    Entry("ActionSplitAll")->trigger();
  };

  LoadThroughDialog(dir_.Write("same.txt", CrLf({"0010 READ A", "0030 LOOP (0010) (0500)"})));
  labelAndSplitAll();
  EXPECT_EQ(View()->toPlainText(), "0010 R1.\n0020 READ A\n0030 LOOP (R1.) (0500)\n");
  EXPECT_EQ(StatusText(), "Split All: 1 statement split");

  dialogs_.saveAnswers.push_back(SaveChoice::Discard);
  Entry("FileClear")->trigger();
  LoadThroughDialog(dir_.Write("source.txt", CrLf({"0010 * DEMO", "0020 READ A", "0030 LOOP (0020) (0900)"})));
  labelAndSplitAll();
  EXPECT_EQ(View()->toPlainText(), "0010 * DEMO\n0020 R1.\n0030 READ A\n0040 LOOP (R1.) (0900)\n");
  EXPECT_EQ(StatusText(),
            "Split All: 1 statement split; line 0040 still holds a number in parentheses that reads like a "
            "line reference; "
            "the lines were renumbered");
  EXPECT_TRUE(dialogs_.messages.empty());
}

// A deep path and a long file name: the status bar shares its width, each text elided
// where it gives way and whole in its tool tip, and the window stays as narrow as it was.
TEST_F(Feedback, LongStatusTextsShareTheStatusBarAndShowWholeInTheirToolTips) {
  Start();
  const int narrowest = form_->minimumSizeHint().width();
  std::string folder;
  for (int i = 0; i < 12; ++i) folder += "a_rather_long_folder_name/";
  std::filesystem::create_directories(dir_.PathOf(folder));
  std::string path = dir_.Write(folder + "a_program_whose_name_is_long_and_not_numbered.txt",
                                CrLf({"DEFINE DATA", "END-DEFINE"}));
  LoadThroughDialog(path);
  form_->resize(820, 600);
  QCoreApplication::processEvents();

  QLabel* status = Child<QLabel>("LoadStatus");
  QLabel* shownPath = Child<QLabel>("CurrentPath");
  EXPECT_EQ(shownPath->toolTip(), QString::fromStdString(path));
  EXPECT_EQ(status->toolTip(), status->text());
  EXPECT_TRUE(status->text().contains("is not a numbered Natural source"));
  EXPECT_LE(shownPath->width(), form_->width() / 2);
  EXPECT_GE(status->width(), form_->width() / 3);
  EXPECT_EQ(form_->minimumSizeHint().width(), narrowest);
}

// Save and Save As say in the status bar where they wrote, and it stays said: no
// passing message gives way to the load's summary again. A cancelled Save As and a
// source that was not shown write nothing and say nothing of the kind.
TEST_F(Feedback, ASaveSaysWhereItWrote) {
  Start();
  const std::string path = dir_.Write("source.txt", CrLf({"0100 READ X", "0200 LOOP (0100)"}));
  LoadThroughDialog(path);
  Entry("FileSave")->trigger();
  EXPECT_EQ(StatusText(), "Saved " + QString::fromStdString(path));
  EXPECT_TRUE(form_->statusBar()->currentMessage().isEmpty());

  Entry("FileSaveAs")->trigger();  // cancelled: no answer
  EXPECT_EQ(StatusText(), "Saved " + QString::fromStdString(path));
  dialogs_.fileAnswers.push_back(dir_.PathOf("copy"));
  Entry("FileSaveAs")->trigger();
  EXPECT_EQ(StatusText(), "Saved " + QString::fromStdString(dir_.PathOf("copy.Txt")));

  Entry("FileClear")->trigger();
  LoadThroughDialog(dir_.Write("plain.txt", "no numbers\r\n"));
  form_->SaveButtonClick();  // not offered; reached all the same
  form_->FileSaveAsClick();
  EXPECT_EQ(StatusText(), "plain.txt is not a numbered Natural source; 1 line without a line number was left out");
  EXPECT_EQ(dir_.Read("plain.txt"), "no numbers\r\n");
}

TEST_F(StartUp, AnUnattendedStartUpThatCannotConvertSaysWhyAndStaysOpen) {
  dir_.Write("templates.txt", "LABEL(READ)=R<SEQ1>.\r\n");
  dir_.Write("KORVANTE.INI",
             "AUTOMATEDEFAULTTEMPLATES=Y\r\nAUTOMATICSAVE=Y\r\nDEFAULTTEMPLATEFILE=templates.txt\r\n");
  const std::string bytes = CrLf({"0100READ X", "0200 LOOP (0100)"});
  std::string source = dir_.Write("source.txt", bytes);
  Start(source);

  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(StatusText(), "source.txt is not a numbered Natural source (nothing was converted or saved)");
  EXPECT_EQ(dir_.Read("source.txt"), bytes);
  EXPECT_TRUE(dialogs_.messages.empty());
}

// A settings file or a default template file that cannot be used is named in one error
// box; the start-up file stays loaded, its status shown, and the window open.
TEST_F(StartUp, AnUnusableSettingOrTemplateFileIsNamedAndTheWindowGoesOn) {
  std::string source = dir_.Write("source.txt", CrLf({"0100 FIND X", "0200 LOOP (0100)"}));
  struct Case {
    std::function<void()> make;
    std::string error;
  };
  for (const auto& c :
       {Case{[] { std::filesystem::create_directory("KORVANTE.INI"); },
             "KORVANTE.INI: a folder, not a settings file; its settings are not used"},
        Case{[this] { dir_.Write("KORVANTE.INI", "AUTOMATEDEFAULTTEMPLATES=Y\r\nDEFAULTTEMPLATEFILE=gone.txt\r\n"); },
             "KORVANTE.INI: the default template file GONE.TXT does not exist; no templates are used"}}) {
    std::filesystem::remove_all("KORVANTE.INI");
    c.make();
    dialogs_.errors.clear();
    Start(source);
    EXPECT_EQ(dialogs_.errors, std::vector<std::string>{c.error});
    EXPECT_EQ(StatusText(), "source.txt: 1 referenced statement, 1 reference");
    EXPECT_EQ(View()->toPlainText(), "0100 FIND X\n0200 LOOP (0100)\n");
    EXPECT_EQ(form_->windowTitle(), "source.txt[*] - Convert Numeric Line References to Labels.");
    EXPECT_TRUE(form_->isVisible());
  }
}

// A drag of the given files, dropped on the window; true when the window took it.
bool DropFiles(QWidget& window, const QStringList& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data.setUrls(urls);
  const QPoint at = window.rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &drop);
  return drop.isAccepted();
}

TEST_F(Feedback, ADroppedFileLoadsAsLoadWouldWhileLoadIsOffered) {
  Start();
  QString first = QString::fromStdString(dir_.Write("first.txt", CrLf({"0100 READ X", "0200 LOOP (0100)"})));
  QString second = QString::fromStdString(dir_.Write("second.txt", CrLf({"0100 FIND Y"})));
  EXPECT_FALSE(DropFiles(*form_, {first, second}));  // one file at a time

  ASSERT_TRUE(DropFiles(*form_, {first}));
  EXPECT_EQ(View()->toPlainText(), "0100 READ X\n0200 LOOP (0100)\n");
  EXPECT_EQ(form_->State().currentFileName, first.toStdString());
  EXPECT_FALSE(Shown(Button("LoadButton")));
  EXPECT_TRUE(Shown(Button("SaveButton")));
  EXPECT_EQ(StatusText(), "first.txt: 1 referenced statement, 1 reference");

  EXPECT_FALSE(DropFiles(*form_, {second}));  // Load is not offered now
  EXPECT_EQ(form_->State().currentFileName, first.toStdString());
  Button("SaveButton")->click();
  EXPECT_TRUE(DropFiles(*form_, {second}));
  EXPECT_EQ(View()->toPlainText(), "0100 FIND Y\n");
  EXPECT_TRUE(dialogs_.fileQuestions.empty());
}

}  // namespace
}  // namespace korvante
