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
  ProgramResult help = RunProgram(timeout, {"-k", "5", "60", KORVANTE_GUI, "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("Usage: korvante [FILE]\n", 0), 0u) << help.out;
  ProgramResult version = RunProgram(timeout, {"-k", "5", "60", KORVANTE_GUI, "--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("korvante ") + KORVANTE_VERSION + "\n");
  // With more words the whole command line is one start-up path again.
  EXPECT_FALSE(InformationAsked({"--help", "me"}));
  EXPECT_FALSE(InformationAsked({"--version.txt"}));
}

}  // namespace
}  // namespace korvante
