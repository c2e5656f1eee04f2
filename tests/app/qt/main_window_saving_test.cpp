// Saving from the main window: Save, Save As through the file dialog, and Save && Exit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/qt/main_window_fixture.h"
#include "conversion/template_run.h"
#include "support/workspace_fixture.h"

namespace korvante {
namespace {

const std::vector<std::string> kSource = {"0100 READ EMPLOYEES", "", "0200 LOOP (0100)"};
const std::string kConverted = CrLf({"0100 R1. READ EMPLOYEES", "0200 LOOP (R1.)"});

class Saving : public MainWindowTest {
 protected:
  void Convert() {
    form_->State().templateLines = {"LABEL(READ)=R<SEQ1>."};
    ASSERT_TRUE(LoadTemplates(form_->State()));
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
  ASSERT_EQ(dialogs_.fileQuestions.size(), 2u);
  const FileDialogOptions& asked = dialogs_.fileQuestions[1];
  EXPECT_EQ(asked.title, "Select/Create file");
  ASSERT_EQ(asked.filters.size(), 2u);
  EXPECT_EQ(asked.filters[0].description, "Text files (*.Txt)");
  EXPECT_EQ(asked.filters[0].pattern, "*.Txt");
  EXPECT_EQ(asked.filters[1].pattern, "*.*");
  EXPECT_EQ(asked.defaultExtension, "Txt");
  EXPECT_TRUE(asked.saving);
  EXPECT_EQ(dir_.Read("copy.Txt"), kConverted);
  EXPECT_EQ(dir_.Read("source.txt"), CrLf(kSource));  // Save As leaves it alone
  EXPECT_EQ(form_->State().currentFileName, source);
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
  OpenFileMenu();
  Entry("FileSave")->trigger();
  EXPECT_EQ(dir_.Read("source.txt"), kConverted);
  EXPECT_FALSE(form_->isVisible());
}

TEST_F(Saving, AFailedSaveAndExitIsShownAndTheWindowStaysOpen) {
  std::string source = dir_.Write("source.txt", CrLf(kSource));
  Start(source);
  Convert();
  ASSERT_EQ(::chmod(source.c_str(), 0444), 0);
  Button("SaveButton")->click();
  EXPECT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(dir_.Read("source.txt"), CrLf(kSource));
}

// The window offers neither Save nor Save As for a source it could not show.
TEST_F(Saving, ASourceThatIsNotShownOffersNothingToSave) {
  Start();
  const std::string plain = dir_.Write("plain.txt", "0100READ EMPLOYEES\n");
  LoadThroughDialog(plain);
  OpenFileMenu();
  EXPECT_FALSE(Entry("FileSave")->isEnabled());
  EXPECT_FALSE(Entry("FileSaveAs")->isEnabled());
  EXPECT_FALSE(Shown(Button("SaveButton")));

  Entry("FileClear")->trigger();
  LoadThroughDialog(dir_.Write("source.txt", CrLf(kSource)));
  OpenFileMenu();
  EXPECT_TRUE(Entry("FileSave")->isEnabled());
  EXPECT_TRUE(Entry("FileSaveAs")->isEnabled());
  EXPECT_EQ(dir_.Read("plain.txt"), "0100READ EMPLOYEES\n");
}

}  // namespace
}  // namespace korvante
