// Saving from the main window: Save, Save As through the file dialog, and Save && Exit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/qt/main_window_fixture.h"
#include "saving/saving.h"
#include "support/file_attributes.h"
#include "support/workspace_fixture.h"
#include "window/template_run_commands.h"

namespace korvante {
namespace {

// Saves run against real files in a temporary directory. A test typically writes kSource, loads
// it, has Convert() change it in memory, then triggers a save and compares the bytes on disk with
// kConverted. The scripted dialogs supply the answers, which must be queued before the command
// that asks, and record the questions, messages and errors for checking. Load's button doubles as
// a sign of state: it is hidden while a conversion is unsaved and shown again after a successful
// Save.
const std::vector<std::string> kSource = {"0100 READ EMPLOYEES", "", "0200 LOOP (0100)"};
// The template labels the READ at 0100 as R1., the reference (0100) follows it, and the empty
// second line is dropped: three lines become two.
const std::string kConverted = CrLf({"0100 R1. READ EMPLOYEES", "0200 LOOP (R1.)"});

class Saving : public MainWindowTest {
 protected:
  // Needs a source already loaded. The template goes straight into the window's state, so no
  // template file is involved. A failed ASSERT leaves only this helper, not the calling test.
  void Convert() {
    form_->State().conversion.templateLines = {"LABEL(READ)=R<SEQ1>."};
    ASSERT_TRUE(LoadTemplates(form_->State().conversion));
    Entry("TemplatesApply")->trigger();
  }
};

TEST_F(Saving, SaveAsWritesTheChosenFileAndSaveStillWritesTheLoadedOne) {
  Start();
  std::string source = dir_.Write("source.txt", CrLf(kSource));
  LoadThroughDialog(source);
  Convert();

  dialogs_.fileAnswers.push_back(dir_.PathOf("copy"));
  Entry("FileSaveAs")->trigger();
  // Question 0 was Load's, so Save As's is at index 1.
  ASSERT_EQ(dialogs_.fileQuestions.size(), 2u);
  const FileDialogOptions& asked = dialogs_.fileQuestions[1];
  EXPECT_EQ(asked.title, "Select/Create file");
  ASSERT_EQ(asked.filters.size(), 2u);
  EXPECT_EQ(asked.filters[0].description, "Text files (*.Txt)");
  EXPECT_EQ(asked.filters[0].pattern, "*.Txt");
  EXPECT_EQ(asked.filters[1].pattern, "*.*");
  EXPECT_EQ(asked.defaultExtension, "Txt");
  EXPECT_TRUE(asked.saving);
  // The answer was "copy" without an extension; the default extension completes the name.
  EXPECT_EQ(dir_.Read("copy.Txt"), kConverted);
  EXPECT_EQ(dir_.Read("source.txt"), CrLf(kSource));  // Save As leaves it alone
  EXPECT_EQ(form_->State().currentFileName, source);
  // Saving a copy does not count as saving the loaded file, so Load stays hidden until Save below.
  EXPECT_FALSE(Shown(Button("LoadButton")));

  Button("SaveButton")->click();
  EXPECT_EQ(dir_.Read("source.txt"), kConverted);  // the dropped empty line is gone
  EXPECT_TRUE(Shown(Button("LoadButton")) && Button("LoadButton")->isEnabled());
  EXPECT_TRUE(form_->isVisible());
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(Saving, SaveAndExitWritesTheStartUpFileAndClosesTheWindow) {
  std::string source = dir_.Write("source.txt", CrLf(kSource));
  Start(source);
  Convert();
  // Announces the menu as opening it would, before its entry is triggered; a disabled QAction
  // ignores trigger().
  OpenFileMenu();
  Entry("FileSave")->trigger();
  EXPECT_EQ(dir_.Read("source.txt"), kConverted);
  EXPECT_FALSE(form_->isVisible());
}

TEST_F(Saving, AFailedSaveAndExitIsShownAndTheWindowStaysOpen) {
  std::string source = dir_.Write("source.txt", CrLf(kSource));
  Start(source);
  Convert();
  // Read-only for everyone, set after loading so that only the save is affected.
  ASSERT_EQ(::chmod(source.c_str(), 0444), 0);
  Button("SaveButton")->click();
  EXPECT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(dir_.Read("source.txt"), CrLf(kSource));
}

TEST_F(Saving, SaveAndSaveAsKeepTheAclAndTheAttributesOfTheFileReplaced) {
  Start();
  const std::string source = dir_.Write("source.txt", CrLf(kSource));
  const std::string other = dir_.Write("other.Txt", "0100 OTHER\r\n");
  // Where the ACL or attributes cannot be set, the whole test is skipped with the reason, not
  // failed.
  for (const std::string& path : {source, other})
    if (std::string problem = GiveSharedAclAndAttributes(path); !problem.empty()) GTEST_SKIP() << problem;
  // Taken before any save; both files were prepared alike, so this one value serves for both.
  const auto attributes = AttributesOf(source);
  LoadThroughDialog(source);
  Convert();

  dialogs_.fileAnswers.push_back(other);
  Entry("FileSaveAs")->trigger();
  Button("SaveButton")->click();

  for (const char* name : {"source.txt", "other.Txt"}) {
    EXPECT_EQ(dir_.Read(name), kConverted) << name;
    EXPECT_EQ(AttributesOf(dir_.PathOf(name)), attributes) << name;
    struct stat info {};
    ASSERT_EQ(::stat(dir_.PathOf(name).c_str(), &info), 0);
    // 07777 also covers the setuid, setgid and sticky bits, which must therefore be clear.
    EXPECT_EQ(info.st_mode & 07777, 0660u) << name;  // the group bits show the mask
  }
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(Saving, SaveAsksBeforeItWritesOverAFileChangedSinceItWasLoaded) {
  Start();
  const std::string source = dir_.Write("source.txt", CrLf(kSource));
  LoadThroughDialog(source);
  Convert();
  const std::string changed = CrLf(kSource) + "0300 WRITE 'BY ANOTHER PROGRAM'\r\n";
  dir_.Write("source.txt", changed);
  // Counted from here, so messages shown earlier do not matter.
  const std::size_t shown = dialogs_.messages.size();

  Button("SaveButton")->click();  // the question is answered Cancel
  ASSERT_EQ(dialogs_.messages.size(), shown + 1);
  EXPECT_EQ(dialogs_.messages.back().text, ChangedSinceLoadQuestion(source));
  EXPECT_EQ(dialogs_.messages.back().caption, "Save");
  EXPECT_EQ(dir_.Read("source.txt"), changed);
  EXPECT_FALSE(Shown(Button("LoadButton")));

  // Agreeing overwrites the other program's 0300 line as well: the file ends up as exactly
  // kConverted.
  dialogs_.confirmAnswers.push_back(true);
  Button("SaveButton")->click();
  EXPECT_EQ(dialogs_.messages.size(), shown + 2);
  EXPECT_EQ(dir_.Read("source.txt"), kConverted);
  EXPECT_TRUE(Shown(Button("LoadButton")));

  // The next Save compares with the file this one wrote: nothing to ask.
  Button("SaveButton")->click();
  EXPECT_EQ(dialogs_.messages.size(), shown + 2);
  EXPECT_EQ(dir_.Read("source.txt"), kConverted);
  EXPECT_TRUE(dialogs_.errors.empty());
}

// The window offers neither Save nor Save As for a source it could not show.
TEST_F(Saving, ASourceThatIsNotShownOffersNothingToSave) {
  Start();
  // The number runs straight into READ, and this text is not shown after loading.
  const std::string plain = dir_.Write("plain.txt", "0100READ EMPLOYEES\n");
  LoadThroughDialog(plain);
  OpenFileMenu();
  EXPECT_FALSE(Entry("FileSave")->isEnabled());
  EXPECT_FALSE(Entry("FileSaveAs")->isEnabled());
  EXPECT_FALSE(Shown(Button("SaveButton")));

  // Clears the refused source before the next load, which shows that the save commands come back
  // with a source that can be shown.
  Entry("FileClear")->trigger();
  LoadThroughDialog(dir_.Write("source.txt", CrLf(kSource)));
  OpenFileMenu();
  EXPECT_TRUE(Entry("FileSave")->isEnabled());
  EXPECT_TRUE(Entry("FileSaveAs")->isEnabled());
  EXPECT_EQ(dir_.Read("plain.txt"), "0100READ EMPLOYEES\n");
}

}  // namespace
}  // namespace korvante
