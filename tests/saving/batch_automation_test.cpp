#include "saving/batch_automation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/workspace_fixture.h"
#include "templates/template_grammar.h"

namespace korvante {
namespace {

class Batch : public ::testing::Test {
 protected:
  void SetUp() override {
    ws_.templateLines = {"LABEL(FIND)=F<SEQ3>."};
    FillTemplateTable(ws_.templateLines, ws_.templateTable);
    dir_.Write("in/b.nat", CrLf({"0100 FIND B", "0200 LOOP (0100)"}));
    dir_.Write("in/a.nat", CrLf({"0100 FIND A", "0200 READ X", "0300 LOOP (0100) (0200)"}));
    dir_.Write("in/c.nat", "0100 WRITE 'NO REFERENCES'\n");
    dir_.Write("in/.hidden", CrLf({"0100 FIND H", "0200 LOOP (0100)"}));
    dir_.Write("in/sub/d.nat", CrLf({"0100 FIND D", "0200 LOOP (0100)"}));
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
  EXPECT_EQ(dir_.Read("out/a.nat"), CrLf({"0100 F001. FIND A", "0200 READ X", "0300 LOOP (F001.) (0200)"}));
  EXPECT_EQ(dir_.Read("out/b.nat"), CrLf({"0100 F001. FIND B", "0200 LOOP (F001.)"}));
  EXPECT_EQ(dir_.Read("out/c.nat"), CrLf({"0100 WRITE 'NO REFERENCES'"}));
  EXPECT_FALSE(std::filesystem::exists(dir_.PathOf("out/.hidden")));
  EXPECT_FALSE(std::filesystem::exists(dir_.PathOf("out/sub")));
  // a.nat's READ has no template: one warning, for that file only.
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "Line 0200 has not been labelled.");
  EXPECT_EQ(ws_.currentFileName, dir_.PathOf("in/c.nat"));
  EXPECT_EQ(ws_.sourceText.Text(), CrLf({"0100 WRITE 'NO REFERENCES'"}));
}

TEST_F(Batch, CancellingTheSecondFolderChangesNothing) {
  ws_.currentFileName = "kept";
  dialogs_.directoryAnswers = {dir_.PathOf("in"), std::nullopt};
  FileAutomateClick(ws_, dialogs_, nullptr);
  EXPECT_EQ(ws_.currentFileName, "kept");
  EXPECT_EQ(ws_.sourceText.LineCount(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir_.PathOf("out")));
}

TEST_F(Batch, ConvertsInPlaceWhenTheDestinationIsTheSourceAndSkipsUnshownFiles) {
  dir_.Write("in/z.nat", "0100READ X\r\n0200 LOOP (0100)\r\n");
  dialogs_.directoryAnswers = {dir_.PathOf("in"), dir_.PathOf("in")};
  FileAutomateClick(ws_, dialogs_, nullptr);
  EXPECT_EQ(dir_.Read("in/b.nat"), CrLf({"0100 F001. FIND B", "0200 LOOP (F001.)"}));
  EXPECT_EQ(dir_.Read("in/z.nat"), "0100READ X\r\n0200 LOOP (0100)\r\n");
}

}  // namespace
}  // namespace korvante
