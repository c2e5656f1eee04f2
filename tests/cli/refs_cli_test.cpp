// End-to-end runs of the built korvante-cli refs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace korvante {
namespace {

ProgramResult Cli(const std::vector<std::string>& arguments, const std::string& folder = "") {
  return RunProgram(KORVANTE_CLI, arguments, folder);
}

TEST(RefsCli, PrintsEveryStatementAndReferenceRowWithItsBytesAsTheyAre) {
  TempDir dir;
  // Mixed line ends, a dropped empty line, a TAB and a Latin-1 byte in a line, a
  // labelled statement whose reference is dropped, and no break after the last line.
  const std::string path = dir.Write(
      "source.txt",
      "0010 * DEMO: refs (0300)\r\n"
      "0100 DEFINE DATA\n"
      "\r\n"
      "0200 END-DEFINE\r"
      "0300 READ EMPLOYEES BY NAME\r\n"
      "0400 \tDISPLAY NAME 'caf\xe9'\t(0300)\r\n"
      "0500 FIND VEH WITH ID = 5\r\n"
      "0600 ESCAPE BOTTOM (0300/2) (0500)\r\n"
      "0700 R1. READ X\r\n"
      "0800 LOOP (0700)\r\n"
      "0900 LOOP ( 0500)");

  ProgramResult run = Cli({"refs", path});

  EXPECT_EQ(run.out,
            "1\t0300\t3\t61\t0300 READ EMPLOYEES BY NAME\n"
            "2\t\t0\t19\t0010 * DEMO: refs (0300)\n"
            "3\t\t4\t117\t0400 \tDISPLAY NAME 'caf\xe9'\t(0300)\n"
            "4\t\t6\t171\t0600 ESCAPE BOTTOM (0300/2) (0500)\n"
            "5\t0500\t5\t124\t0500 FIND VEH WITH ID = 5\n"
            "6\t\t6\t180\t0600 ESCAPE BOTTOM (0300/2) (0500)\n"
            "7\t\t9\t234\t0900 LOOP ( 0500)\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exitCode, 0);
}

TEST(RefsCli, AGridWithoutDataRowsPrintsNothing) {
  TempDir dir;
  for (const char* source : {"0100 READ X\r\n0200 END\r\n",                 // no reference
                             "0100 R1. READ X\r\n0200 LOOP (0100)\r\n",     // dropped
                             "0100 READ X\r\n0200 LOOP (0900)\r\n"}) {     // missing line
    ProgramResult run = Cli({"refs", dir.Write("source.txt", source)});
    EXPECT_EQ(run.out, "") << source;
    EXPECT_EQ(run.err, "") << source;
    EXPECT_EQ(run.exitCode, 0) << source;
  }
}

struct RefusalCase {
  const char* name;
  const char* bytes;  // nullptr: the file does not exist
  const char* message;  // after "FILE: "
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefsCliRefusal : public ::testing::TestWithParam<RefusalCase> {};

// FILE in each message is the path exactly as given, here relative to the folder the
// program runs in.
TEST_P(RefsCliRefusal, ReportsOnStderrAndExitsWith2) {
  const RefusalCase& c = GetParam();
  TempDir dir;
  if (c.bytes) dir.Write("source.txt", c.bytes);

  ProgramResult run = Cli({"refs", "./source.txt"}, dir.path());

  EXPECT_EQ(run.err, std::string("./source.txt: ") + c.message + "\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.exitCode, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefsCliRefusal,
    ::testing::Values(
        RefusalCase{"NotNumbered", "0100DEFINE DATA\r\n0200 READ X\r\n0300 LOOP (0200)\r\n",
                    "not a numbered Natural source"},
        RefusalCase{"NoNumberedLine", "", "not a numbered Natural source"},
        RefusalCase{"Systrans", "*H**ENAT\r\n0100 READ X\r\n0200 LOOP (0100)\r\n",
                    "Can't handle SYSTRANS files yet"},
        RefusalCase{"Unreadable", nullptr, "Cannot open file ./source.txt: No such file or directory"}),
    [](const auto& info) { return info.param.name; });

TEST(RefsCli, AFolderCannotBeOpened) {
  TempDir dir;
  ProgramResult run = Cli({"refs", dir.path()});
  EXPECT_EQ(run.err, dir.path() + ": Cannot open file " + dir.path() + ": Is a directory\n");
  EXPECT_EQ(run.exitCode, 2);
}

// A help text with each run of blanks and line ends shrunk to one blank: the texts read
// the same however they were wrapped to fit the width.
std::string Unwrapped(const std::string& text) {
  std::string unwrapped;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n';
    if (!blank)
      unwrapped += c;
    else if (!unwrapped.empty() && unwrapped.back() != ' ')
      unwrapped += ' ';
  }
  return unwrapped;
}

TEST(RefsCli, HelpSaysWhatItDoes) {
  const std::string refs =
      "Prints the references of a numbered Natural source: one line for each referenced statement and one for "
      "each reference to it, holding the row, the label (the line number until a label is given; empty on a "
      "reference), the line index, the position in the text and the line itself, separated by TABs.";
  struct Help {
    std::vector<std::string> arguments;
    std::string first;               // what the help begins with
    std::vector<std::string> parts;  // what it holds further on
  };
  const Help helps[] = {
      {{"--help"},
       "Converts numbered Natural sources from numeric line references to labels. ",
       {" Usage: korvante-cli [OPTIONS] SUBCOMMAND ", " refs " + refs + " "}},
      {{"refs", "--help"}, refs + " ",
       {" Usage: korvante-cli refs [OPTIONS] FILE ", " FILE a numbered Natural source; - for standard input "}},
  };
  for (const auto& help : helps) {
    ProgramResult run = Cli(help.arguments);
    EXPECT_EQ(run.exitCode, 0) << help.arguments.size();
    const std::string text = Unwrapped(run.out);
    EXPECT_TRUE(text.starts_with(help.first)) << run.out;
    for (const auto& part : help.parts) EXPECT_NE(text.find(part), std::string::npos) << part << "\nin:\n" << run.out;
  }
}

TEST(RefsCli, AWrongArgumentGetsAOneLineErrorAndExit2) {
  const std::vector<std::vector<std::string>> wrong{
      {}, {"refs"}, {"bogus"}, {"refs", "a.txt", "b.txt"}, {"--bogus"}, {"refs", "--bogus", "a.txt"}};
  for (const auto& arguments : wrong) {
    ProgramResult run = Cli(arguments);
    std::string shown;
    for (const auto& argument : arguments) shown += argument + " ";
    EXPECT_EQ(run.exitCode, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
    ASSERT_FALSE(run.err.empty()) << shown;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << shown << run.err;
  }
}

}  // namespace
}  // namespace korvante
