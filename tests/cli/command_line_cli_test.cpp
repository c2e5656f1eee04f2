// korvante-cli as a command line among others: pipes, the words it does not know, its
// long options, its help on a terminal and off one, and what it says about its inputs.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_program.h"
#include "support/system_kinds.h"
#include "support/temp_dir.h"
#include "support/workspace_fixture.h"

namespace korvante {
namespace {

namespace fs = std::filesystem;

const char* kTemplates = "LABEL(FIND)=F<SEQ3>.\r\n";
const std::string kSource = CrLf({"0100 FIND A", "0200 LOOP (0100)"});
const std::string kConverted = CrLf({"0100 F001. FIND A", "0200 LOOP (F001.)"});

class CommandLine : public ::testing::Test {
 protected:
  ProgramResult Cli(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
    return RunProgram(KORVANTE_CLI, arguments, dir_.path(), environment);
  }
  // Runs a shell command line in the folder, with $CLI standing for korvante-cli.
  ProgramResult Shell(const std::string& commandLine) {
    return RunProgram("/bin/sh", {"-c", "CLI='" + std::string(KORVANTE_CLI) + "'; " + commandLine}, dir_.path());
  }
  TempDir dir_;
};

// As a formatter in a pipe: standard input in, standard output out, and the messages
// name the input <stdin>, or the name given for it.
TEST_F(CommandLine, ConvertsStandardInputToStandardOutput) {
  SKIP_UNLESS_POSIX("a POSIX shell for its pipes");
  dir_.Write("t.tpl", kTemplates);
  dir_.Write("p.nat", kSource);
  for (const char* command : {"\"$CLI\" convert -t t.tpl < p.nat", "\"$CLI\" convert -t t.tpl - < p.nat",
                              "cat p.nat | \"$CLI\" convert -t t.tpl -o - -", "\"$CLI\" convert -t t.tpl -o - p.nat"}) {
    auto r = Shell(command);
    EXPECT_EQ(r.exitCode, 0) << command << r.err;
    EXPECT_EQ(r.out, kConverted) << command;
    EXPECT_EQ(r.err, "") << command;
  }
  EXPECT_FALSE(fs::exists(dir_.PathOf("-")));  // -o - is no file

  dir_.Write("two.nat", CrLf({"0100 FIND A", "0200 READ B", "0300 LOOP (0100) (0200)"}));
  auto named = Shell("\"$CLI\" convert -t t.tpl < two.nat");
  EXPECT_EQ(named.err, "<stdin>: Line 0200 has not been labelled.\n");
  auto renamed = Shell("\"$CLI\" convert -t t.tpl --stdin-filename LIB/PGM.NSP --diff < two.nat");
  EXPECT_EQ(renamed.exitCode, 1);
  EXPECT_EQ(renamed.err, "LIB/PGM.NSP: Line 0200 has not been labelled.\n");
  EXPECT_TRUE(renamed.out.starts_with("--- a/LIB/PGM.NSP\n+++ b/LIB/PGM.NSP\n")) << renamed.out;
  auto checked = Shell("\"$CLI\" convert -t t.tpl --check < p.nat");
  EXPECT_EQ(checked.exitCode, 1);
  EXPECT_EQ(checked.out, "<stdin>\n");
  auto plain = Shell("echo 'no numbers' | \"$CLI\" convert");
  EXPECT_EQ(plain.exitCode, 2);
  EXPECT_EQ(plain.err, "<stdin>: not a numbered Natural source\n");

  auto refs = Shell("\"$CLI\" refs - < p.nat");
  EXPECT_EQ(refs.exitCode, 0) << refs.err;
  EXPECT_EQ(refs.out, "1\t0100\t0\t0\t0100 FIND A\n2\t\t1\t24\t0200 LOOP (0100)\n");
  auto refsFolder = Shell("\"$CLI\" refs --stdin-filename IN - < .");
  EXPECT_EQ(refsFolder.exitCode, 2);
  EXPECT_EQ(refsFolder.err, "IN: Cannot read standard input: Is a directory\n");
}

// What standard input cannot do is a usage error, told before anything is read.
TEST_F(CommandLine, RefusesWhatStandardInputCannotDo) {
  SKIP_UNLESS_POSIX("a POSIX shell for its pipes");
  dir_.Write("p.nat", kSource);
  fs::create_directory(dir_.PathOf("out"));
  const std::string help = " (see korvante-cli convert --help)\n";
  struct Case {
    std::string arguments;
    std::string err;
  };
  for (const auto& c : {
           Case{"-i", "-i cannot be combined with standard input (- or no FILE)"},
           Case{"-r -", "-r cannot be combined with standard input (- or no FILE)"},
           Case{"--files-from list.txt -", "--files-from cannot be combined with standard input (- or no FILE)"},
           Case{"- p.nat", "- (standard input) cannot be converted together with other files"},
           Case{"-o out", "the result of standard input goes to a file or to standard output, not into a folder"},
           Case{"--stdin-filename X p.nat", "--stdin-filename names standard input; it needs - or no FILE"}}) {
    auto r = Shell("\"$CLI\" convert " + c.arguments + " < p.nat");
    EXPECT_EQ(r.exitCode, 2) << c.arguments;
    EXPECT_EQ(r.err, "korvante-cli convert: " + c.err + help);
    EXPECT_EQ(r.out, "");
  }
  EXPECT_TRUE(fs::is_empty(dir_.PathOf("out")));
}

// A word that is not a command says so and names the nearest one; a wrong option of a
// command points to that command's help.
TEST_F(CommandLine, TellsAWordItDoesNotKnowAndWhereToLook) {
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  for (const auto& c : {
           Case{{"conv", "p.nat"}, "'conv' is not a korvante-cli command; did you mean 'convert'? (see korvante-cli --help)"},
           Case{{"refz"}, "'refz' is not a korvante-cli command; did you mean 'refs'? (see korvante-cli --help)"},
           Case{{"check-template", "t"},
                "'check-template' is not a korvante-cli command; did you mean 'check-templates'? (see korvante-cli --help)"},
           Case{{"help"}, "'help' is not a korvante-cli command (see korvante-cli --help)"},
           Case{{"-V"}, "-V is not an option of korvante-cli (see korvante-cli --help)"},
           Case{{}, "a command is required: refs, check-templates or convert (see korvante-cli --help)"},
           Case{{"convert", "--bogus"},
                "The following argument was not expected: --bogus (see korvante-cli convert --help)"},
           Case{{"refs", "--bogus", "p.nat"},
                "The following argument was not expected: --bogus (see korvante-cli refs --help)"}}) {
    auto r = Cli(c.arguments);
    EXPECT_EQ(r.exitCode, 2) << c.err;
    EXPECT_EQ(r.err, "korvante-cli: " + c.err + "\n");
    EXPECT_EQ(r.out, "");
  }
}

// Each short option has a long twin that does the same.
TEST_F(CommandLine, TakesTheLongTwinOfEachShortOption) {
  dir_.Write("t.tpl", kTemplates);
  fs::create_directory(dir_.PathOf("out"));
  auto run = [this](const std::vector<std::string>& arguments) {
    dir_.Write("src/a.nat", kSource);
    dir_.Write("src/sub/b.nat", kSource);
    fs::remove_all(dir_.PathOf("out"));
    fs::create_directory(dir_.PathOf("out"));
    std::vector<std::string> all = {"convert", "--templates", "t.tpl"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return Cli(all);
  };
  auto output = run({"--recursive", "--jobs", "2", "--quiet", "--output", "out", "src"});
  EXPECT_EQ(output.exitCode, 0) << output.err;
  EXPECT_EQ(output.err, "");  // quiet: no summary
  EXPECT_EQ(dir_.Read("out/a.nat"), kConverted);
  EXPECT_EQ(dir_.Read("out/sub/b.nat"), kConverted);
  auto inPlace = run({"--in-place", "-q", "src/a.nat"});
  EXPECT_EQ(inPlace.exitCode, 0) << inPlace.err;
  EXPECT_EQ(dir_.Read("src/a.nat"), kConverted);
}

// --verbose names each file as its result is written, and only those written.
TEST_F(CommandLine, VerboseNamesEachFileAsItIsWritten) {
  dir_.Write("t.tpl", kTemplates);
  dir_.Write("src/a.nat", kSource);
  dir_.Write("src/b.nat", CrLf({"0100 WRITE 'DONE'"}));
  fs::create_directory(dir_.PathOf("out"));
  auto into = Cli({"convert", "-t", "t.tpl", "-q", "--verbose", "-j", "1", "-o", "out", "src"});
  EXPECT_EQ(into.exitCode, 0) << into.err;
  EXPECT_EQ(into.err, "src/a.nat: written to out/a.nat\nsrc/b.nat: written to out/b.nat\n");
  auto inPlace = Cli({"convert", "-t", "t.tpl", "--verbose", "-i", "-j", "1", "src"});
  EXPECT_EQ(inPlace.err,
            "src/a.nat: converted in place\n"
            "src/b.nat: nothing to convert; left as it is\n"
            "korvante-cli: 2 files: 1 converted, 1 unchanged, 0 skipped, 0 failed; 1 statements labelled, "
            "0 not labelled; 0 lines overflowed\n");
  auto toStdout = Cli({"convert", "--verbose", "src/b.nat"});
  EXPECT_EQ(toStdout.err, "src/b.nat: written to standard output\n");
  auto check = Cli({"convert", "-t", "t.tpl", "--verbose", "--check", "-q", "out/a.nat"});
  EXPECT_EQ(check.err, "");  // nothing is written
}

// Help is wrapped to the terminal's width, and to 80 columns off a terminal, with no
// line longer and no marks added by the option parser.
TEST_F(CommandLine, WrapsItsHelpToTheWidthItIsReadIn) {
  auto longest = [](const std::string& text) {
    std::size_t longestLine = 0, start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      longestLine = std::max(longestLine, end - start);
    return longestLine;
  };
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"--help"}, {"convert", "--help"}, {"refs", "--help"}, {"check-templates", "--help"}}) {
    auto r = Cli(arguments);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_LE(longest(r.out), 80u) << r.out;
    EXPECT_GT(longest(r.out), 60u) << r.out;  // the width is used, not a narrow column
    EXPECT_EQ(r.out.find("REQUIRED"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("TEXT"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("window"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("dialog"), std::string::npos) << r.out;
  }
  const std::string script = FindOnPath("script");
  const std::string stty = FindOnPath("stty");
  if (script.empty() || stty.empty()) GTEST_SKIP() << "script or stty is not on PATH";
  for (int columns : {50, 120}) {
    auto r = RunProgram(script,
                        {"-qec", "stty cols " + std::to_string(columns) + "; " + KORVANTE_CLI + " convert --help",
                         "/dev/null"},
                        dir_.path());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::string text = r.out;
    std::erase(text, '\r');  // the terminal's line ends
    EXPECT_LE(longest(text), static_cast<std::size_t>(columns)) << text;
    EXPECT_GT(longest(text), static_cast<std::size_t>(columns) - 15) << text;
  }
}

// A summary of --check or --diff tells what a run would do; the progress line is drawn
// only where a terminal can clear it.
TEST_F(CommandLine, SaysWhatACheckWouldDoAndDrawsProgressOnlyOnACapableTerminal) {
  dir_.Write("t.tpl", kTemplates);
  dir_.Write("src/a.nat", kSource);
  dir_.Write("src/b.nat", kSource);
  for (const char* option : {"--check", "--diff"}) {
    auto r = Cli({"convert", "-t", "t.tpl", option, "src"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.ends_with("korvante-cli: 2 files: would convert 2, 0 unchanged, 0 skipped, 0 failed; "
                                "2 statements would be labelled, 0 not labelled; 0 lines would overflow\n"))
        << r.err;
  }
  const std::string script = FindOnPath("script");
  if (script.empty()) GTEST_SKIP() << "script is not on PATH";
  for (const char* term : {"xterm", "dumb", ""}) {
    auto r = RunProgram(script, {"-qec", std::string(KORVANTE_CLI) + " convert -t t.tpl --check src", "/dev/null"},
                        dir_.path(), {"TERM=" + std::string(term)});
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_EQ(r.out.find("\033[K[") != std::string::npos, std::string(term) == "xterm") << term << ": " << r.out;
  }
}

// An input that holds no file is nothing to do, whichever way it is given; a folder named
// without -r says that its subfolders were left out.
TEST_F(CommandLine, TreatsEveryEmptyInputAlikeAndNamesSubfoldersLeftOut) {
  fs::create_directories(dir_.PathOf("empty"));
  fs::create_directories(dir_.PathOf("folders/LIB1"));
  dir_.Write("folders/LIB2/a.nat", kSource);
  dir_.Write("list.txt", "");
  const std::string nothing = "korvante-cli convert: no file to convert in the inputs given\n";
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  for (const auto& c : {Case{{"empty"}, nothing},
                        Case{{"-i", "empty"}, nothing},
                        Case{{"--files-from", "list.txt"}, nothing},
                        Case{{"--check", "folders"}, "folders: subfolders not converted; use -r\n" + nothing}}) {
    auto r = Cli([&] {
      std::vector<std::string> all = {"convert"};
      all.insert(all.end(), c.arguments.begin(), c.arguments.end());
      return all;
    }());
    EXPECT_EQ(r.exitCode, 0) << c.arguments[0];
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  auto quiet = Cli({"convert", "-q", "--check", "folders"});
  EXPECT_EQ(quiet.err, "folders: subfolders not converted; use -r\n");
  dir_.Write("t.tpl", kTemplates);
  auto recursive = Cli({"convert", "-t", "t.tpl", "-r", "--check", "folders"});
  EXPECT_EQ(recursive.exitCode, 1);
  EXPECT_EQ(recursive.out, "folders/LIB2/a.nat\n");
}

// --threshold takes what the settings file takes: a whole number of 31 or more.
TEST_F(CommandLine, TakesAThresholdOf31OrMore) {
  dir_.Write("p.nat", CrLf({"0100 FIND EMPLOYEES IN THE CITY", "0200 LOOP (0100)"}));
  dir_.Write("t.tpl", kTemplates);
  for (const char* low : {"30", "10", "0", "-5"}) {
    auto r = Cli({"convert", "--threshold", low, "p.nat"});
    EXPECT_EQ(r.exitCode, 2) << low;
    EXPECT_EQ(r.err, "korvante-cli: --threshold: expects a whole number of at least 31, got " + std::string(low) +
                         " (see korvante-cli convert --help)\n");
    EXPECT_EQ(r.out, "");
  }
  // The labelled line has 37 characters.
  auto lowest = Cli({"convert", "-t", "t.tpl", "--threshold", "31", "p.nat"});
  EXPECT_EQ(lowest.exitCode, 0);
  EXPECT_EQ(lowest.err, "p.nat: Line 0100 overflowed.\n");
  auto above = Cli({"convert", "-t", "t.tpl", "--threshold=37", "p.nat"});
  EXPECT_EQ(above.err, "");
}

}  // namespace
}  // namespace korvante
