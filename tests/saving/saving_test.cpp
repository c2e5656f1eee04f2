/*
 * Drives Save, Save As and the closing of the form on a source loaded through the Load command,
 * and compares the bytes on disk with what the view held. Load queues the file answer and fills
 * the workspace, ConvertReference edits the view, and the commands then write it or refuse.
 * Failures are provoked with a read-only file, a file size limit and a missing folder, after which
 * the old files must be whole and no extra file may remain. The load's own dialog is recorded too,
 * so counts of questions begin at one after a load.
 */
#include "saving/saving.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/source_loading.h"
#include "platform/files.h"
#include "support/file_faults.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "window/source_commands.h"

namespace korvante {
namespace {

// The middle line has no number and is dropped on loading. The run of blanks, the tab and the
// single byte \xe9 must come out of a save unchanged, while the LF line ends become CRLF.
constexpr const char* kSource =
    "0100 READ EMPLOYEES BY NAME\n"
    "  not a numbered line\n"
    "0200   DISPLAY NAME \xe9\t(0100)\n";

// A workspace with a source loaded through the Load command from a temporary folder.
class SavingTest : public ::testing::Test {
 protected:
  // The mode is set before the load, and the path is queued as the answer to the load's file
  // dialog. A test that queues an answer of its own does so after this call, or the load would
  // take it.
  void Load(const std::string& bytes, bool startedWithFile = false) {
    source = dir.Write("PGM.NAT", bytes);
    ws.startedWithFile = startedWithFile;
    dialogs.fileAnswers.push_back(source);
    LoadButtonClick(ws, dialogs);
  }

  // What a conversion does to the view: (0100) becomes (R1.).
  void ConvertReference() {
    // Changes the first match only. The offset of one skips the opening parenthesis, and the four
    // digits give way to the label. A failed ASSERT leaves this helper but not the test that
    // called it.
    auto at = ws.conversion.sourceText.Text().find("(0100)");
    ASSERT_NE(at, std::string::npos);
    ws.conversion.sourceText.Replace(static_cast<int>(at) + 1, 4, "R1.");
  }

  // Sorted, because a directory iterator promises no order. Comparing the whole list exposes a
  // temporary file left behind by a save.
  std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir;
  Workspace ws;
  ScriptedDialogs dialogs;
  std::string source;
};

TEST_F(SavingTest, SaveWritesTheConvertedViewWithCrLfAndWithoutDroppedLines) {
  Load(kSource);
  ConvertReference();
  SaveButtonClick(ws, dialogs);

  EXPECT_EQ(dir.Read("PGM.NAT"),
            "0100 READ EMPLOYEES BY NAME\r\n"
            "0200   DISPLAY NAME \xe9\t(R1.)\r\n");
  // The loaded lines stay as they were read.
  EXPECT_EQ(ws.conversion.sourceLines.back(), "0200   DISPLAY NAME \xe9\t(0100)");
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(SavingTest, SaveInNormalModeOffersLoadAgainAndKeepsTheWindow) {
  Load(kSource);
  // Loading hides the Load button; without this check the test could pass although Save had done
  // nothing to it.
  ASSERT_FALSE(ws.controls.loadButton.visible);
  SaveButtonClick(ws, dialogs);

  const auto& c = ws.controls;
  EXPECT_TRUE(c.loadButton.enabled && c.loadButton.visible);
  EXPECT_TRUE(c.saveButton.enabled && c.saveButton.visible);
  EXPECT_FALSE(c.closeRequested);
  // Two of the three loaded lines were numbered, and saving does not empty the view.
  EXPECT_EQ(ws.conversion.sourceText.LineCount(), 2);
}

TEST_F(SavingTest, SaveInSingleFileModeAsksTheWindowToClose) {
  Load(kSource, /*startedWithFile=*/true);
  SaveButtonClick(ws, dialogs);
  EXPECT_TRUE(ws.controls.closeRequested);
  EXPECT_FALSE(ws.controls.loadButton.visible);
  EXPECT_EQ(dir.Read("PGM.NAT"),
            "0100 READ EMPLOYEES BY NAME\r\n0200   DISPLAY NAME \xe9\t(0100)\r\n");
}

// The parameter is startedWithFile. A good save asks the window to close in one mode and brings
// Load back in the other, so a failed save is checked for both effects in both modes.
class FailedSaveTest : public SavingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedSaveTest, ReadOnlyTargetRaisesAndChangesNothing) {
  Load(kSource, /*startedWithFile=*/GetParam());
  ConvertReference();
  // The folder stays writable, and on POSIX that is enough to rename a new file over a read-only
  // one. The refusal therefore has to depend on the target itself.
  ASSERT_EQ(::chmod(source.c_str(), 0444), 0);

  EXPECT_THROW(SaveButtonClick(ws, dialogs), FileError);
  EXPECT_EQ(dir.Read("PGM.NAT"), kSource);
  EXPECT_FALSE(ws.controls.closeRequested);
  EXPECT_FALSE(ws.controls.loadButton.visible);
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"PGM.NAT"});
}

INSTANTIATE_TEST_SUITE_P(NormalAndSingleFileMode, FailedSaveTest, ::testing::Bool());

// The disk fills up while Save or Save As writes: the file keeps its old text whole.
TEST_P(FailedSaveTest, AFullDiskLeavesTheOldFileAndNoTemporary) {
  std::string big = kSource;
  // Each added line has 20 bytes, so 400 of them make 8000, well past the limit of 4096 set below.
  for (int i = 0; i < 400; ++i) big += "0300 DISPLAY (0100)\n";
  Load(big, /*startedWithFile=*/GetParam());
  ConvertReference();
  // Save As gets an existing target as well, so both commands have old text that could be lost.
  const std::string other = dir.Write("other.Txt", "0100 OTHER\r\n");
  dialogs.fileAnswers.push_back(other);

  std::string saveError, saveAsError;
  {
    // The limit lives in this block, so it is gone before the checks run; the two error strings
    // are declared outside to outlast it.
    FileSizeLimit limit(4096);
    // Caught by hand because the text matters. If nothing is thrown the string stays empty and the
    // comparison below fails.
    try {
      SaveButtonClick(ws, dialogs);
    } catch (const FileError& error) {
      saveError = error.what();
    }
    try {
      FileSaveAsClick(ws, dialogs);
    } catch (const FileError& error) {
      saveAsError = error.what();
    }
  }
  // The error names the file the user chose, not a temporary one.
  EXPECT_EQ(saveError, "Cannot create file " + source + ": File too large");
  EXPECT_EQ(saveAsError, "Cannot create file " + other + ": File too large");
  EXPECT_EQ(dir.Read("PGM.NAT"), big);
  EXPECT_EQ(dir.Read("other.Txt"), "0100 OTHER\r\n");
  EXPECT_FALSE(ws.controls.closeRequested);
  // Upper case sorts before lower case in byte order, hence PGM.NAT first.
  EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"PGM.NAT", "other.Txt"}));
}

struct UnshownCase {
  const char* name;
  const char* bytes;
};

std::ostream& operator<<(std::ostream& out, const UnshownCase& c) { return out << c.name; }

class UnshownSourceTest : public SavingTest,
                          public ::testing::WithParamInterface<UnshownCase> {};

TEST_P(UnshownSourceTest, NeitherSaveNorSaveAsIsOfferedOrWritesTheEmptyView) {
  // Single-file mode is used so that a save wrongly taken as done would show up as a request to
  // close.
  Load(GetParam().bytes, /*startedWithFile=*/true);
  ASSERT_TRUE(IsLoadedButNotShown(ws.conversion));
  EXPECT_FALSE(ws.controls.saveButton.enabled || ws.controls.saveButton.visible);
  EXPECT_FALSE(ws.controls.fileSaveAs.enabled);
  dialogs.messages.clear();  // the SYSTRANS refusal

  // Reached all the same, each says so and writes nothing.
  SaveButtonClick(ws, dialogs);
  // This answer must stay unused: the count of questions below shows that Save As refuses before
  // it asks for a path.
  dialogs.fileAnswers.push_back(source);
  EXPECT_EQ(FileSaveAsClick(ws, dialogs), std::nullopt);

  EXPECT_EQ(dir.Read("PGM.NAT"), GetParam().bytes);
  EXPECT_FALSE(ws.controls.closeRequested);
  EXPECT_EQ(dialogs.fileQuestions.size(), 1u);  // the load's only
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0].text, "No source is shown, so nothing was saved.");
  EXPECT_EQ(dialogs.messages[0].caption, "Save");
  EXPECT_EQ(dialogs.messages[1].caption, "Save As");
}

// In the first row a missing blank after 0100 keeps the whole source from being shown, though its
// second line is well formed. A line with no number at all, as in kSource, is merely dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, UnshownSourceTest,
    ::testing::Values(UnshownCase{"NotNumbered", "0100DEFINE DATA\n0200 END-DEFINE\n"},
                      UnshownCase{"Systrans", "*H**ENAT 2.2\n0100 READ X\n0200 LOOP (0100)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavingTest, SaveAsAsksWithTheTextFileFiltersAndAddsTxt) {
  Load(kSource, /*startedWithFile=*/true);
  ConvertReference();
  // The path has no extension, so the default one is added with its dot: converted becomes
  // converted.Txt, and that is the path returned.
  dialogs.fileAnswers.push_back(dir.PathOf("converted"));
  EXPECT_EQ(FileSaveAsClick(ws, dialogs), dir.PathOf("converted.Txt"));  // the path written

  ASSERT_EQ(dialogs.fileQuestions.size(), 2u);  // the load's and this one
  const FileDialogOptions& asked = dialogs.fileQuestions.back();
  EXPECT_EQ(asked.title, "Select/Create file");
  ASSERT_EQ(asked.filters.size(), 2u);
  EXPECT_EQ(asked.filters[0].description, "Text files (*.Txt)");
  EXPECT_EQ(asked.filters[0].pattern, "*.Txt");
  EXPECT_EQ(asked.filters[1].description, "Any file (*.*)");
  EXPECT_EQ(asked.filters[1].pattern, "*.*");
  EXPECT_EQ(asked.defaultExtension, "Txt");
  EXPECT_TRUE(asked.saving);
  EXPECT_FALSE(dialogs.fileQuestions.front().saving);  // the load reads its file

  EXPECT_EQ(dir.Read("converted.Txt"),
            "0100 READ EMPLOYEES BY NAME\r\n0200   DISPLAY NAME \xe9\t(R1.)\r\n");
  EXPECT_FALSE(PathExists(dir.PathOf("converted")));
  // Save As keeps the loaded file as Save's target and the window open.
  EXPECT_EQ(ws.currentFileName, source);
  EXPECT_FALSE(ws.controls.closeRequested);
  EXPECT_EQ(dir.Read("PGM.NAT"), kSource);
  // Both files come from the same unchanged view, so Save to the loaded file must give the same
  // bytes as Save As did.
  SaveButtonClick(ws, dialogs);
  EXPECT_EQ(dir.Read("PGM.NAT"), dir.Read("converted.Txt"));
}

TEST_F(SavingTest, SaveAsKeepsAGivenExtensionAndReplacesAnExistingFile) {
  Load(kSource);
  dir.Write("old.nat", "old content");
  dialogs.fileAnswers.push_back(dir.PathOf("old.nat"));
  FileSaveAsClick(ws, dialogs);
  EXPECT_EQ(dir.Read("old.nat"),
            "0100 READ EMPLOYEES BY NAME\r\n0200   DISPLAY NAME \xe9\t(0100)\r\n");
  EXPECT_FALSE(PathExists(dir.PathOf("old.nat.Txt")));
}

TEST_F(SavingTest, SaveAsCancelledWritesNothing) {
  Load(kSource);
  FileSaveAsClick(ws, dialogs);  // no answer left: cancelled
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"PGM.NAT"});
}

TEST_F(SavingTest, SaveAsWithNothingLoadedIsNotOfferedAndWritesNothing) {
  EXPECT_FALSE(ws.controls.fileSaveAs.enabled);
  const std::string existing = dir.Write("kept.Txt", "0100 KEEP\r\n");
  // The answer points at an existing file, so a write of the empty view would destroy text the
  // test can check.
  dialogs.fileAnswers.push_back(existing);
  FileSaveAsClick(ws, dialogs);
  EXPECT_EQ(dir.Read("kept.Txt"), "0100 KEEP\r\n");
  EXPECT_TRUE(dialogs.fileQuestions.empty());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "No source is shown, so nothing was saved.");
}

TEST_F(SavingTest, SaveAsIsOfferedOnceASourceIsShown) {
  Load(kSource);
  EXPECT_TRUE(ws.controls.fileSaveAs.enabled);
}

TEST_F(SavingTest, SaveAsIntoAMissingFolderRaises) {
  Load(kSource);
  dialogs.fileAnswers.push_back(dir.PathOf("missing/out.Txt"));
  // The missing folder is not created on the way; the failure reaches the caller as an exception.
  EXPECT_THROW(FileSaveAsClick(ws, dialogs), FileError);
}

TEST_F(SavingTest, FormCloseReleasesTheWorkingDataAndAsksNothing) {
  // The source carries a label of its own and two references, so the label list and the grid both
  // hold something before the form closes. Otherwise the checks for emptiness would prove nothing.
  Load("0010 DEFINE DATA\n0020 END-DEFINE\n0100 L1. READ X\n0200 LOOP (0100)\n"
       "0300 FIND Y\n0400 LOOP (0300)\n");
  ws.conversion.templateLines = {"LABEL(FIND)=F<SEQ3>."};
  // The table takes ownership of the wrapper, so clearing the table has to release it as well.
  ws.conversion.templateTable.Add("FIND", std::make_unique<StringWrapper>());
  ASSERT_FALSE(ws.conversion.existingLabels.Empty());
  ASSERT_GT(ws.conversion.refGrid.RowCount(), 2);
  // The load has already asked one question, so the count is compared with this value and not with
  // zero.
  std::size_t questionsBefore = dialogs.fileQuestions.size();

  FormClose(ws);

  EXPECT_TRUE(ws.conversion.sourceLines.empty());
  EXPECT_TRUE(ws.conversion.existingLabels.Empty());
  EXPECT_TRUE(ws.conversion.templateLines.empty());
  EXPECT_TRUE(ws.conversion.templateTable.Empty());
  EXPECT_EQ(ws.conversion.sourceText.LineCount(), 0);
  // An emptied grid still reports one row, so 1 is the cleared state here, not 0.
  EXPECT_EQ(ws.conversion.refGrid.RowCount(), 1);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.fileQuestions.size(), questionsBefore);
  EXPECT_FALSE(ws.controls.closeRequested);
}

}  // namespace
}  // namespace korvante
