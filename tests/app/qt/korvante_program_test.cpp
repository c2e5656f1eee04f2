// The real window program, run unattended: started with a file and the settings that
// ask for the default templates and the automatic save, it converts, saves and ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/window_command_line.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/workspace_fixture.h"

namespace korvante {
namespace {

struct UnattendedCase {
  const char* name;
  const char* templates;
  std::vector<std::string> converted;
};
void PrintTo(const UnattendedCase& c, std::ostream* os) { *os << c.name; }

class Unattended : public ::testing::TestWithParam<UnattendedCase> {};

TEST_P(Unattended, ConvertsSavesAndEndsByItselfWithTheAutomaticSettings) {
  const std::string timeout = FindOnPath("timeout");
  if (timeout.empty()) GTEST_SKIP() << "timeout is not on PATH";
  TempDir dir;
  dir.Write("templates.txt", GetParam().templates);
  dir.Write("KORVANTE.INI",
            "AUTOMATEDEFAULTTEMPLATES=Y\r\nAUTOMATICSAVE=Y\r\nDEFAULTTEMPLATEFILE=templates.txt\r\n");
  dir.Write("source.txt", "0100 READ EMPLOYEES\n0200 FIND CARS\n0300 LOOP (0100)\n0400 LOOP (0200)\n");
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

  // A window left open would wait for a person: timeout ends it with code 124.
  ProgramResult result = RunProgram(timeout, {"-k", "5", "60", KORVANTE_GUI, "source.txt"}, dir.path());

  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(dir.Read("source.txt"), CrLf(GetParam().converted));
}

INSTANTIATE_TEST_SUITE_P(
    KorvanteProgram, Unattended,
    ::testing::Values(
        UnattendedCase{"TwoTemplates",
                       "LABEL(READ)=R<SEQ1>.\r\nLABEL(FIND)=F<SEQ2>.\r\n",
                       {"0100 R1. READ EMPLOYEES", "0200 F01. FIND CARS", "0300 LOOP (R1.)", "0400 LOOP (F01.)"}},
        // Its labels grow past 33 characters from number 100 on; the length is not limited.
        UnattendedCase{"ALongLabel",
                       "LABEL(READ)=ABCDEFGHIJKLMNOPQRSTUVWXYZABCD<SEQ1>.\r\nLABEL(FIND)=F<SEQ2>.\r\n",
                       {"0100 ABCDEFGHIJKLMNOPQRSTUVWXYZABCD1. READ EMPLOYEES", "0200 F01. FIND CARS",
                        "0300 LOOP (ABCDEFGHIJKLMNOPQRSTUVWXYZABCD1.)", "0400 LOOP (F01.)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KorvanteProgram, PrintsItsUsageOrItsVersionAndEnds) {
  const std::string timeout = FindOnPath("timeout");
  if (timeout.empty()) GTEST_SKIP() << "timeout is not on PATH";
  // No window is opened, so no platform is needed; timeout ends one that was.
  for (const char* help : {"--help", "-h"}) {
    ProgramResult run = RunProgram(timeout, {"-k", "5", "60", KORVANTE_GUI, help});
    EXPECT_EQ(run.exitCode, 0) << help;
    EXPECT_EQ(run.out.rfind("Usage: korvante [FILE]\n", 0), 0u) << run.out;
  }
  ProgramResult version = RunProgram(timeout, {"-k", "5", "60", KORVANTE_GUI, "--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("korvante ") + KORVANTE_VERSION + "\n");
}

// A word that looks like an option, is none of Qt's and names no file is refused with the
// usage, not taken for a path that opens an empty window.
TEST(KorvanteProgram, RefusesAnOptionItDoesNotKnow) {
  const std::string timeout = FindOnPath("timeout");
  if (timeout.empty()) GTEST_SKIP() << "timeout is not on PATH";
  TempDir dir;
  for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
           {"--bogus"}, {"-x"}, {"--help", "me"}, {"source.txt", "--verbose"}}) {
    std::vector<std::string> arguments = {"-k", "5", "60", KORVANTE_GUI};
    arguments.insert(arguments.end(), words.begin(), words.end());
    ProgramResult run = RunProgram(timeout, arguments, dir.path());
    const std::string& refused = words[0].starts_with("-") ? words[0] : words[1];
    EXPECT_EQ(run.exitCode, 2) << refused;
    EXPECT_EQ(run.err.rfind("korvante: " + refused + " is no option, and no file of that name exists\n\n"
                            "Usage: korvante [FILE]\n", 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(KorvanteProgram, GivesQtItsOwnOptionsAndKeepsTheOtherWordsAsThePath) {
  TempDir dir;
  const std::string named = dir.PathOf("x");
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> qt;
    std::vector<std::string> path;
  };
  for (const auto& c : {Case{{"-style", "fusion", "my", "file"}, {"-style", "fusion"}, {"my", "file"}},
                        Case{{"--platform=offscreen", "-reverse", "a"}, {"--platform=offscreen", "-reverse"}, {"a"}}}) {
    WindowCommandLine line = ReadWindowCommandLine(c.words);
    EXPECT_EQ(line.action, WindowCommandLine::Action::Open) << c.words[0];
    EXPECT_EQ(line.qtWords, c.qt);
    EXPECT_EQ(line.pathWords, c.path);
  }
  // What exists is the path, however its words look.
  EXPECT_EQ(ReadWindowCommandLine({named, "--y"}).action, WindowCommandLine::Action::Refuse);
  dir.Write("x --y", "0100 READ X\n");
  WindowCommandLine existing = ReadWindowCommandLine({named, "--y"});
  EXPECT_EQ(existing.action, WindowCommandLine::Action::Open);
  EXPECT_EQ(existing.pathWords, (std::vector<std::string>{named, "--y"}));
  EXPECT_TRUE(existing.qtWords.empty());
}

// Started with Qt's options before the file, the window still finds the file and
// converts it unattended; so it does for a file whose name begins with "-".
TEST(KorvanteProgram, ConvertsAFileNamedAfterQtOptionsOrBeginningWithADash) {
  const std::string timeout = FindOnPath("timeout");
  if (timeout.empty()) GTEST_SKIP() << "timeout is not on PATH";
  TempDir dir;
  dir.Write("templates.txt", "LABEL(READ)=R<SEQ1>.\r\n");
  dir.Write("KORVANTE.INI",
            "AUTOMATEDEFAULTTEMPLATES=Y\r\nAUTOMATICSAVE=Y\r\nDEFAULTTEMPLATEFILE=templates.txt\r\n");
  const std::string converted = CrLf({"0100 R1. READ EMPLOYEES", "0200 LOOP (R1.)"});
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"-platform", "offscreen", "source.txt"}, {"-source.txt"}}) {
    const std::string& file = words.back();
    dir.Write(file, "0100 READ EMPLOYEES\n0200 LOOP (0100)\n");
    std::vector<std::string> arguments = {"-k", "5", "60", KORVANTE_GUI};
    arguments.insert(arguments.end(), words.begin(), words.end());
    ProgramResult run = RunProgram(timeout, arguments, dir.path(), {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(run.exitCode, 0) << file << run.err;
    EXPECT_EQ(dir.Read(file), converted) << file;
  }
}

}  // namespace
}  // namespace korvante
