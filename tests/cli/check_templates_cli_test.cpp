// End-to-end runs of the built korvante-cli check-templates.
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace korvante {
namespace {

// No working folder is passed, so the tests give full paths, and these appear in the messages.
ProgramResult CheckTemplates(const std::string& templateFile) {
  return RunProgram(KORVANTE_CLI, {"check-templates", templateFile});
}

// The input mixes cases, line ends, blank lines, indents and text after the label's full stop, and
// its last line has no line end. The output is one uniform line per template.
TEST(CheckTemplatesCli, PrintsEachTemplateOfAValidFile) {
  TempDir dir;
  std::string file = dir.Write("valid.tpl",
                               "label(find)=f<seq3>.\r\n\r\n  LABEL(READ) = R<V3><SEQ2>. rest\n"
                               "LABEL(CALL LOOP)=CL<SEQ2>.");
  ProgramResult run = CheckTemplates(file);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "LABEL(FIND)=F<Seq3>.\nLABEL(READ)=R<V3><Seq2>.\nLABEL(CALL LOOP)=CL<Seq2>.\n");
  EXPECT_EQ(run.err, "");
}

TEST(CheckTemplatesCli, PrintsNothingForAFileWithoutTemplates) {
  TempDir dir;
  ProgramResult run = CheckTemplates(dir.Write("empty.tpl", "\r\n   \r\n"));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

TEST(CheckTemplatesCli, ReportsTheFirstFaultyLine) {
  TempDir dir;
  std::string file =
      dir.Write("faulty.tpl", "LABEL(FIND)=F<SEQ3>.\n\nLABEL(READ)=<SEQ2>.\nLABEL(X)\n");
  ProgramResult run = CheckTemplates(file);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, file + ": Template will not generate a valid label in line 3\n");
}

// Exit code 2 sets an unreadable file apart from a faulty one, which gives 1.
TEST(CheckTemplatesCli, ReportsAFileThatCannotBeRead) {
  TempDir dir;
  std::string file = dir.PathOf("missing.tpl");
  ProgramResult run = CheckTemplates(file);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, file + ": Cannot open file " + file + ": No such file or directory\n");
}

}  // namespace
}  // namespace korvante
