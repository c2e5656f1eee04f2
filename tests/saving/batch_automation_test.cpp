/*
 * Runs the folder-wide conversion on real files in a temporary folder, with scripted answers in
 * place of the dialogs. The fixture fills a source folder and a template table; the tests queue
 * the folder answers, call FileAutomateClick, then compare the files, the recorded messages and
 * the state left in the workspace. Answers have to be queued before the call, because it takes
 * them while it runs. The later tests also check what Save does or offers once a run has ended,
 * since the run leaves its last file loaded in the workspace.
 */
#include "saving/batch_automation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/source_loading.h"
#include "platform/files.h"
#include "saving/saving.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/workspace_fixture.h"
#include "templates/template_grammar.h"
#include "window/source_commands.h"

namespace korvante {
namespace {

// Of the five source files, three are expected to be converted: the dot file and the one in the
// subfolder are passed over. A test that adds a file therefore raises the count to four. b.nat is
// written before a.nat, so name order cannot come from the order of creation.
class Batch : public ::testing::Test {
 protected:
  void SetUp() override {
    // FIND is the one statement with a template, so READ gets no label and references to its line
    // stay as numbers.
    ws_.conversion.templateLines = {"LABEL(FIND)=F<SEQ3>."};
    FillTemplateTable(ws_.conversion.templateLines, ws_.conversion.templateTable);
    dir_.Write("in/b.nat", CrLf({"0100 FIND B", "0200 LOOP (0100)"}));
    dir_.Write("in/a.nat", CrLf({"0100 FIND A", "0200 READ X", "0300 LOOP (0100) (0200)"}));
    // The bare LF here shows that a written file gets CRLF line ends even when it holds no
    // reference to convert.
    dir_.Write("in/c.nat", "0100 WRITE 'NO REFERENCES'\n");
    dir_.Write("in/.hidden", CrLf({"0100 FIND H", "0200 LOOP (0100)"}));
    dir_.Write("in/sub/d.nat", CrLf({"0100 FIND D", "0200 LOOP (0100)"}));
    // The cancel test calls is_empty on this folder, which would throw if the folder did not
    // exist.
    std::filesystem::create_directory(dir_.PathOf("out"));
  }
  Workspace ws_;
  ScriptedDialogs dialogs_;
  TempDir dir_;
};

TEST_F(Batch, ConvertsEveryOrdinaryFileInNameOrderIntoTheDestination) {
  dialogs_.directoryAnswers = {dir_.PathOf("in"), dir_.PathOf("out")};
  std::vector<std::string> seen;
  FileAutomateClick(ws_, dialogs_, [&](int k, int n, const std::string& name) {
    seen.push_back(std::to_string(k) + "/" + std::to_string(n) + " " + name);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"1/3 a.nat", "2/3 b.nat", "3/3 c.nat"}));
  EXPECT_EQ(dialogs_.directoryQuestions,
            (std::vector<std::string>{"Select source directory", "Select destination directory"}));
  // Label numbers start again for each file: a.nat and b.nat both get F001. In a.nat (0100) points
  // at the FIND and becomes (F001.), while (0200) points at the READ and stays.
  EXPECT_EQ(dir_.Read("out/a.nat"), CrLf({"0100 F001. FIND A", "0200 READ X", "0300 LOOP (F001.) (0200)"}));
  EXPECT_EQ(dir_.Read("out/b.nat"), CrLf({"0100 F001. FIND B", "0200 LOOP (F001.)"}));
  EXPECT_EQ(dir_.Read("out/c.nat"), CrLf({"0100 WRITE 'NO REFERENCES'"}));
  EXPECT_FALSE(std::filesystem::exists(dir_.PathOf("out/.hidden")));
  EXPECT_FALSE(std::filesystem::exists(dir_.PathOf("out/sub")));
  // a.nat's READ has no template: one warning, for that file only.
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "Line 0200 has not been labelled.");
  // The workspace keeps the path of the last source file, not that of its copy in the destination.
  EXPECT_EQ(ws_.currentFileName, dir_.PathOf("in/c.nat"));
  EXPECT_EQ(ws_.conversion.sourceText.Text(), CrLf({"0100 WRITE 'NO REFERENCES'"}));
}

TEST_F(Batch, CancellingTheSecondFolderChangesNothing) {
  ws_.currentFileName = "kept";
  // The first folder is answered and the second is not, so the run has to give up before it loads
  // anything.
  dialogs_.directoryAnswers = {dir_.PathOf("in"), std::nullopt};
  FileAutomateClick(ws_, dialogs_, nullptr);
  EXPECT_EQ(ws_.currentFileName, "kept");
  EXPECT_EQ(ws_.conversion.sourceText.LineCount(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir_.PathOf("out")));
}

TEST_F(Batch, ConvertsInPlaceWhenTheDestinationIsTheSourceAndSkipsUnshownFiles) {
  // No blank follows 0100, which is enough to keep the source from being shown. The file counts as
  // visited but not as written, and its bytes must stay as they are.
  dir_.Write("in/z.nat", "0100READ X\r\n0200 LOOP (0100)\r\n");
  dialogs_.directoryAnswers = {dir_.PathOf("in"), dir_.PathOf("in")};
  const BatchResult result = FileAutomateClick(ws_, dialogs_, nullptr);
  EXPECT_EQ(result.files, 4);
  EXPECT_EQ(result.written, 3);  // z.nat is not shown
  EXPECT_EQ(dir_.Read("in/b.nat"), CrLf({"0100 F001. FIND B", "0200 LOOP (F001.)"}));
  EXPECT_EQ(dir_.Read("in/z.nat"), "0100READ X\r\n0200 LOOP (0100)\r\n");
}

// Converting in place, the run asks before it writes over a file that another program
// changed after it was loaded (here while a.nat's warning is shown), as Save asks.
TEST_F(Batch, InPlaceAsksBeforeItWritesOverAFileChangedSinceItWasLoaded) {
  const std::string a = dir_.PathOf("in/a.nat");
  const std::string changed = dir_.Read("in/a.nat") + "0400 WRITE 'BY ANOTHER PROGRAM'\r\n";
  // The hook runs before the box is recorded, so an empty list means the first box, a.nat's
  // warning. Without that test the file would be written again at each later box.
  dialogs_.onBox = [&] {
    if (dialogs_.messages.empty()) dir_.Write("in/a.nat", changed);
  };
  dialogs_.directoryAnswers = {dir_.PathOf("in"), dir_.PathOf("in")};

  const BatchResult result = FileAutomateClick(ws_, dialogs_, nullptr);  // the question is cancelled

  // Refusing a.nat does not end the run: b.nat and c.nat are still written.
  EXPECT_EQ(result.written, 2);
  ASSERT_EQ(dialogs_.messages.size(), 2u);
  EXPECT_EQ(dialogs_.messages[1].text, ChangedSinceLoadQuestion(a));
  EXPECT_EQ(dir_.Read("in/a.nat"), changed);
  EXPECT_EQ(dir_.Read("in/b.nat"), CrLf({"0100 F001. FIND B", "0200 LOOP (F001.)"}));
  // Save then writes the last file over the one the run wrote, without a question.
  SaveButtonClick(ws_, dialogs_);
  // The run's own write of c.nat must not count as a change by another program, or a third message
  // would appear here.
  EXPECT_EQ(dialogs_.messages.size(), 2u);
  EXPECT_EQ(dir_.Read("in/c.nat"), CrLf({"0100 WRITE 'NO REFERENCES'"}));
}

// A file that fails to load part way through the run must not leave its name paired
// with an empty view that Save would write over it.
TEST_F(Batch, ALoadFailingPartWayLeavesNothingToSave) {
  // Starts with a source already shown, so that a stale view left behind by the failed load would
  // be noticed.
  LoadedWorkspace before({"0100 FIND A", "0200 LOOP (0100)"});
  Workspace& ws = before.ws;
  FillTemplateTable(ws_.conversion.templateLines, ws.conversion.templateTable);
  ws.controls.saveButton.enabled = ws.controls.saveButton.visible = true;  // as after Load
  const std::string huge = dir_.PathOf("in/b.nat");
  dialogs_.directoryAnswers = {dir_.PathOf("in"), dir_.PathOf("out")};
  // The index counts from one, so 2 is b.nat. The callback comes before the file is read, which
  // lets it grow the file one byte past the limit in time for the load to fail.
  auto growB = [&](int index, int, const std::string&) {
    if (index == 2) std::filesystem::resize_file(huge, kLargestReadableFile + 1);  // sparse
  };

  EXPECT_THROW(FileAutomateClick(ws, dialogs_, growB), FileError);

  EXPECT_EQ(ws.currentFileName, huge);
  EXPECT_TRUE(IsLoadedButNotShown(ws.conversion));
  EXPECT_FALSE(ws.controls.saveButton.enabled || ws.controls.saveButton.visible);
  EXPECT_FALSE(ws.controls.fileSaveAs.enabled);
  SaveButtonClick(ws, dialogs_);
  EXPECT_EQ(std::filesystem::file_size(huge), kLargestReadableFile + 1);
  EXPECT_FALSE(std::filesystem::exists(dir_.PathOf("out/b.nat")));
}

struct SaveAfterBatch {
  const char* name;
  bool offeredBefore;
  const char* lastFile;
  bool offeredAfter;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const SaveAfterBatch& c, std::ostream* os) { *os << c.name; }

class SaveAfterBatchTest : public Batch, public ::testing::WithParamInterface<SaveAfterBatch> {};

// Save is offered after the run only where it was before and the last file is shown.
TEST_P(SaveAfterBatchTest, IsOfferedOnlyWhereItWouldWriteTheLastFile) {
  // z.nat sorts after the fixture's files, so its content decides whether the run ends on a shown
  // source.
  dir_.Write("in/z.nat", GetParam().lastFile);
  ws_.controls.saveButton.enabled = ws_.controls.saveButton.visible = GetParam().offeredBefore;
  dialogs_.directoryAnswers = {dir_.PathOf("in"), dir_.PathOf("out")};
  FileAutomateClick(ws_, dialogs_, nullptr);
  EXPECT_EQ(ws_.controls.saveButton.enabled, GetParam().offeredAfter);
  EXPECT_EQ(ws_.controls.saveButton.visible, GetParam().offeredAfter);
}

// Row names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveAfterBatchTest,
    ::testing::Values(SaveAfterBatch{"ShownAfterOffered", true, "0100 FIND Z\r\n", true},
                      SaveAfterBatch{"ShownAfterNotOffered", false, "0100 FIND Z\r\n", false},
                      SaveAfterBatch{"NotNumberedAfterOffered", true, "0100FIND Z\r\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvante
