// End-to-end runs of korvante-cli convert on files in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "model/text.h"
#include "support/run_program.h"
#include "support/system_kinds.h"
#include "support/temp_dir.h"
#include "support/workspace_fixture.h"

namespace korvante {
namespace {

namespace fs = std::filesystem;

// Three statements, each referenced once. The templates below cover FIND and READ but not STORE,
// so a run with them leaves 0300 unlabelled and warns about it.
const std::vector<std::string> kProgram = {"0100 FIND EMPLOYEES", "0200 READ CARS", "0300 STORE X",
                                           "0400 LOOP (0100)", "0500 LOOP (0200)", "0600 UPDATE (0300)"};
const char* kTemplates = "LABEL(FIND)=F<SEQ3>.\r\nLABEL(READ)=R<V3><SEQ2>.\r\n";

class Convert : public ::testing::Test {
 protected:
  // Runs inside dir_, so the tests can use bare file names and expect the same names in the
  // messages. The list is taken by value because the command word is put in front of it.
  ProgramResult Cli(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "convert");
    return RunProgram(KORVANTE_CLI, arguments, dir_.path());
  }
  TempDir dir_;
};

// In RCAR01. the CAR is the first three letters of CARS and 01 the two-digit sequence number;
// F<SEQ3> gives F001. in the same way. The unlabelled STORE is a warning on standard error and
// leaves the exit code at 0.
TEST_F(Convert, RunsTheTemplatesAndWritesTheResultToStdout) {
  dir_.Write("p.nat", CrLf(kProgram));
  dir_.Write("t.tpl", kTemplates);
  auto r = Cli({"-t", "t.tpl", "p.nat"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, CrLf({"0100 F001. FIND EMPLOYEES", "0200 RCAR01. READ CARS", "0300 STORE X",
                         "0400 LOOP (F001.)", "0500 LOOP (RCAR01.)", "0600 UPDATE (0300)"}));
  EXPECT_EQ(r.err, "p.nat: Line 0300 has not been labelled.\n");
}

// A quote in a label would break the program's strings and a "/*" would make the rest of
// its line a comment: a value that brings in either gives no label.
TEST_F(Convert, WritesNoGeneratedLabelTheLabelRuleRefuses) {
  const std::vector<std::string> program = {"0100 READ A'B", "0200 FIND /*Q", "0300 FIND CARS",
                                            "0400 LOOP (0100) (0200) (0300)"};
  dir_.Write("p.nat", CrLf(program));
  dir_.Write("t.tpl", "LABEL(READ)=R<V3><SEQ2>.\r\nLABEL(FIND)=F<V3><SEQ2>.\r\n");
  auto r = Cli({"-t", "t.tpl", "p.nat"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, CrLf({"0100 READ A'B", "0200 FIND /*Q", "0300 FCAR01. FIND CARS",
                         "0400 LOOP (0100) (0200) (FCAR01.)"}));
  EXPECT_EQ(r.err, "p.nat: Lines 0100, 0200 have not been labelled.\n");
}

TEST_F(Convert, AppliesLabelsInOrderBeforeTheTemplates) {
  // Lines 0100, 0200 and 0600 grow past 31 characters.
  dir_.Write("p.nat", CrLf({"0100 FIND EMPLOYEES IN CITY", "0200 READ CARS BY COLOUR", "0300 STORE X",
                            "0400 LOOP (0100)", "0500 LOOP (0200)", "0600 UPDATE (0300) OF ALL FIELDS"}));
  dir_.Write("t.tpl", kTemplates);
  // The second --label names its statement by the label the first one gave, so the order of the
  // options matters; s1. has become S1. by then. 0100 has its label before the templates run, and
  // they leave it alone.
  auto r = Cli({"--label", "0300=s1.", "--label", "S1.=STORE1.", "--label", "0100=MINE.", "-t", "t.tpl",
                "--threshold", "31", "-o", "out.nat", "p.nat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(dir_.Read("out.nat"), CrLf({"0100 MINE. FIND EMPLOYEES IN CITY", "0200 RCAR01. READ CARS BY COLOUR",
                                        "0300 STORE1. STORE X", "0400 LOOP (MINE.)", "0500 LOOP (RCAR01.)",
                                        "0600 UPDATE (STORE1.) OF ALL FIELDS"}));
  EXPECT_EQ(r.err,
            "p.nat: Line 0600 overflowed.\n"
            "p.nat: Line 0100 overflowed.\n"
            "p.nat: Line 0200 overflowed.\n");
}

// Both refusals come from the label options, and neither leaves an output file behind, not even an
// empty one.
TEST_F(Convert, RefusesAnUnacceptableLabelOrAMissingStatementAndWritesNothing) {
  dir_.Write("p.nat", CrLf(kProgram));
  auto bad = Cli({"--label", "0100=1a.", "-o", "out.nat", "p.nat"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(bad.err, "p.nat: 1a. is not an acceptable label\n");
  auto missing = Cli({"--label", "0999=X.", "-o", "out.nat", "p.nat"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err, "p.nat: no referenced statement 0999\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.PathOf("out.nat")));
}

// A label's length is not limited; the text it makes is: no larger than the largest
// source a load reads.
TEST_F(Convert, TakesALabelOfAnyLengthThatKeepsTheSourceWithinTheLargestSize) {
  dir_.Write("p.nat", CrLf({"0100 READ EMPLOYEES", "0200 READ CARS", "0300 LOOP (0100)", "0400 LOOP (0200)"}));
  dir_.Write("t.tpl", "LABEL(READ)=ABCDEFGHIJKLMNOPQRSTUVWXYZABCD<SEQ1>.\r\n");
  const std::string label = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789AB.";  // 40 characters
  // The option labels 0100, so the template's first number goes to 0200 and its label ends in 1.
  auto r = Cli({"--label", "0100=" + label, "-t", "t.tpl", "p.nat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, CrLf({"0100 " + label + " READ EMPLOYEES", "0200 ABCDEFGHIJKLMNOPQRSTUVWXYZABCD1. READ CARS",
                         "0300 LOOP (" + label + ")", "0400 LOOP (ABCDEFGHIJKLMNOPQRSTUVWXYZABCD1.)"}));

  // 600 references to a label of 120000 characters would make 72 MB.
  SKIP_UNLESS_POSIX("an argument longer than the 32767 characters of a whole Windows command line");
  // Numbers 1000 to 1599 keep every line at four digits and in rising order after 0100.
  std::vector<std::string> many = {"0100 READ EMPLOYEES"};
  for (int i = 0; i < 600; ++i) many.push_back(std::to_string(1000 + i) + " LOOP (0100)");
  dir_.Write("many.nat", CrLf(many));
  // R, 119998 times Q and the full stop make the 120000 characters. With 600 references the label
  // alone would take 72,000,000 characters, beyond the 64 MB limit.
  auto tooLarge = Cli({"--label", "0100=R" + std::string(119998, 'Q') + ".", "-o", "out.nat", "many.nat"});
  EXPECT_EQ(tooLarge.exitCode, 2);
  EXPECT_EQ(tooLarge.err,
            "many.nat: Line 0100 was not labelled: its label would make the source larger than 64 MB, "
            "the largest source that can be loaded.\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.PathOf("out.nat")));
}

TEST_F(Convert, ReportsSourcesItCannotConvert) {
  // There is no blank between the number and READ, which is enough for the file not to count as a
  // numbered source.
  dir_.Write("plain.txt", "0100READ X\n");
  dir_.Write("sys.txt", "*H**ENAT header\n0100 READ X\n");
  struct Case {
    const char* file;
    const char* err;
  };
  for (auto c : {Case{"plain.txt", "plain.txt: not a numbered Natural source\n"},
                 Case{"sys.txt", "sys.txt: Can't handle SYSTRANS files yet\n"},
                 Case{"none.txt", "none.txt: Cannot open file none.txt: No such file or directory\n"}}) {
    auto r = Cli({c.file});
    EXPECT_EQ(r.exitCode, 2) << c.file;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(Convert, ReportsATemplateFileItCannotUse) {
  dir_.Write("p.nat", CrLf(kProgram));
  dir_.Write("bad.tpl", "\r\nLABEL(FIND)F<SEQ3>.\r\n");
  auto faulty = Cli({"-t", "bad.tpl", "p.nat"});
  EXPECT_EQ(faulty.exitCode, 2);
  EXPECT_EQ(faulty.err, "bad.tpl: No '=' symbol in line 2\n");
  auto missing = Cli({"-t", "none.tpl", "p.nat"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err, "none.tpl: Cannot open file none.tpl: No such file or directory\n");
}

// A template file that cannot be used stops the run before any source is read: it is
// told once however many sources there are, and nothing is converted.
TEST_F(Convert, ATemplateFileItCannotUseStopsTheRunBeforeAnySource) {
  dir_.Write("bad.tpl", "LABEL(FIND)F<SEQ3>.\r\n");
  dir_.Write("src/a.nat", CrLf(kProgram));
  dir_.Write("src/b.nat", CrLf(kProgram));
  dir_.Write("src/c.nat", CrLf(kProgram));
  struct Case {
    std::string templates;
    std::string err;
  };
  for (const auto& c : {Case{"bad.tpl", "bad.tpl: No '=' symbol in line 1\n"},
                        Case{"none.tpl", "none.tpl: Cannot open file none.tpl: No such file or directory\n"}}) {
    // -i would change the sources if any were converted, and none.nat would add an error of its
    // own if the run got as far as the sources.
    auto r = Cli({"-t", c.templates, "-i", "src", "none.nat"});
    EXPECT_EQ(r.exitCode, 2) << c.templates;
    EXPECT_EQ(r.err, c.err);  // no summary, and nothing of the missing source
    for (const char* file : {"src/a.nat", "src/b.nat", "src/c.nat"}) EXPECT_EQ(dir_.Read(file), CrLf(kProgram));
  }
}

// The default template labels STORE alone, so this run warns about 0100 and 0200, the reverse of a
// run with kTemplates.
TEST_F(Convert, TakesDefaultsFromTheSettingsFileUnlessOptionsSayOtherwise) {
  dir_.Write("p.nat", CrLf(kProgram));
  dir_.Write("default.tpl", "LABEL(STORE)=STORE<SEQ3>.\r\n");
  dir_.Write("KORVANTE.INI", "DefaultTemplateFile=default.tpl\r\nTHRESHOLD=35\r\n");
  auto r = Cli({"p.nat"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("0300 STORE001. STORE X"), std::string::npos);
  EXPECT_EQ(r.err, "p.nat: Lines 0100, 0200 have not been labelled.\n");
  // Labelled, its line has 33 characters: within the settings' 35, beyond 31.
  dir_.Write("long.nat", CrLf({"0100 FIND EMPLOYEES IN CITY", "0200 LOOP (0100)"}));
  dir_.Write("t.tpl", kTemplates);
  // -t replaces the default template file, while the threshold of 35 from the settings still
  // holds.
  auto templatesGiven = Cli({"-t", "t.tpl", "long.nat"});
  EXPECT_EQ(templatesGiven.out, CrLf({"0100 F001. FIND EMPLOYEES IN CITY", "0200 LOOP (F001.)"}));
  EXPECT_EQ(templatesGiven.err, "");
  auto overridden = Cli({"-t", "t.tpl", "--threshold", "31", "long.nat"});
  // The threshold changes the warning and not the text: an overflowing line is still written in
  // full.
  EXPECT_EQ(overridden.out, templatesGiven.out);
  EXPECT_EQ(overridden.err, "long.nat: Line 0100 overflowed.\n");
}

// A settings file or a default template file that cannot be used is named with the
// reason; the run goes on without it, and fails at the end.
TEST_F(Convert, NamesASettingsOrDefaultTemplateFileItCannotUseAndGoesOn) {
  SKIP_UNLESS_POSIX("a FIFO, /dev/zero and symbolic links");
  dir_.Write("p.nat", CrLf(kProgram));
  dir_.Write("t.tpl", kTemplates);
  ASSERT_TRUE(MakeFifo(dir_.PathOf("fifo.tpl")));
  fs::create_directory(dir_.PathOf("tpls"));
  fs::resize_file(dir_.Write("huge.ini", ""), std::uintmax_t{100} << 30);  // sparse
  const std::string notUsed = "; its settings are not used\n";
  const std::string noTemplates = "; no templates are used\n";
  struct Case {
    std::function<void()> makeSettings;
    std::string err;
  };
  // Each helper returns a function that is called later, in the loop, so the text or target is
  // captured by value.
  auto settings = [this](const std::string& text) { return [this, text] { dir_.Write("KORVANTE.INI", text); }; };
  auto linked = [this](const std::string& target) {
    return [this, target] { fs::create_symlink(target, dir_.PathOf("KORVANTE.INI")); };
  };
  for (const auto& c : {
           // The cases fall into two groups. In the first three KORVANTE.INI itself cannot be
           // read; in the others it is read, but the template file it names cannot be used. The
           // ending of the expected message tells them apart further down.
           Case{[this] { fs::create_directory(dir_.PathOf("KORVANTE.INI")); },
                "KORVANTE.INI: a folder, not a settings file" + notUsed},
           Case{linked("KORVANTE.INI"), "KORVANTE.INI: Too many levels of symbolic links" + notUsed},
           Case{linked("huge.ini"), "KORVANTE.INI: too large to be a settings file" + notUsed},
           Case{settings("DEFAULTTEMPLATEFILE=missing.tpl\n"),
                "KORVANTE.INI: the default template file MISSING.TPL does not exist" + noTemplates},
           Case{settings("DEFAULTTEMPLATEFILE=Fifo.tpl\n"),
                "KORVANTE.INI: the default template file fifo.tpl is not an ordinary file (a device, FIFO or "
                "socket is never read)" + noTemplates},
           Case{settings("DEFAULTTEMPLATEFILE=tpls\n"), "KORVANTE.INI: the default template file tpls is a folder" + noTemplates},
           Case{settings("DEFAULTTEMPLATEFILE=/dev/zero\n"),
                "KORVANTE.INI: the default template file /dev/zero is not an ordinary file (a device, FIFO or "
                "socket is never read)" + noTemplates}}) {
    // Removes a link itself and not its target, so huge.ini is still there for the case that links
    // to it.
    fs::remove_all(dir_.PathOf("KORVANTE.INI"));
    c.makeSettings();
    auto r = Cli({"p.nat"});
    EXPECT_EQ(r.exitCode, 2) << c.err;
    // The error is the whole of standard error: with no templates in use, the unlabelled
    // statements are not reported.
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, CrLf(kProgram));  // converted as far as it can be: with no templates
    // What is given still counts, and a template file given leaves the default alone.
    const bool settingsUnread = c.err.ends_with(notUsed);
    auto given = Cli({"-t", "t.tpl", "p.nat"});
    // With -t the default template file is not needed, so a bad one no longer matters and the run
    // succeeds. An unreadable settings file is still an error, and the run ends with 2 although
    // the source was converted.
    EXPECT_EQ(given.exitCode, settingsUnread ? 2 : 0);
    EXPECT_EQ(given.err, (settingsUnread ? c.err : "") + "p.nat: Line 0300 has not been labelled.\n");
    EXPECT_NE(given.out.find("0100 F001. FIND EMPLOYEES"), std::string::npos) << c.err;
  }
}

// Splitting puts the label on a line of its own, which pushes the later lines on: FIND moves from
// 0010 to 0020 and LOOP from 0020 to 0030. Without a label the source comes out unchanged with a
// message, and the exit code is still 0.
TEST_F(Convert, SplitsOnlyWhenEveryStatementIsLabelled) {
  dir_.Write("p.nat", CrLf({"0010 FIND EMPLOYEES", "0020 LOOP (0010)"}));
  auto r = Cli({"--label", "0010=F1.", "--split", "p.nat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, CrLf({"0010 F1.", "0020 FIND EMPLOYEES", "0030 LOOP (F1.)"}));
  auto unlabelled = Cli({"--split", "p.nat"});
  EXPECT_EQ(unlabelled.exitCode, 0);
  EXPECT_EQ(unlabelled.out, CrLf({"0010 FIND EMPLOYEES", "0020 LOOP (0010)"}));
  EXPECT_EQ(unlabelled.err, "p.nat: not every referenced statement is labelled; nothing was split\n");
}

// A split that gives lines other numbers leaves the numbers in parentheses that no label
// replaced as they were, and names the lines that hold them; one that renumbers no line
// says nothing.
TEST_F(Convert, NamesTheLinesThatStillHoldNumbersInParenthesesAfterASplitRenumbered) {
  // The new line moves 0030 to 0040 and 0040 to 0050, and the warning gives these new numbers.
  // (1000) and (0005) are left because no labelled statement has those numbers.
  dir_.Write("p.nat", CrLf({"0010 READ A", "0020 LOOP (0010)", "0030 READ (1000) B", "0040 WRITE (0005)"}));
  auto r = Cli({"--label", "0010=R1.", "--split", "p.nat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, CrLf({"0010 R1.", "0020 READ A", "0030 LOOP (R1.)", "0040 READ (1000) B", "0050 WRITE (0005)"}));
  EXPECT_EQ(r.err,
            "p.nat: lines 0040,0050 still hold numbers in parentheses that read like line references; the lines "
            "were renumbered\n");

  // The gap between 0010 and 0030 leaves room for the added line at 0020. LOOP keeps 0030, so
  // (0500) gives no warning.
  dir_.Write("same.nat", CrLf({"0010 READ A", "0030 LOOP (0010) (0500)"}));
  auto same = Cli({"--label", "0010=R1.", "--split", "same.nat"});
  EXPECT_EQ(same.exitCode, 0) << same.err;
  EXPECT_EQ(same.out, CrLf({"0010 R1.", "0020 READ A", "0030 LOOP (R1.) (0500)"}));
  EXPECT_EQ(same.err, "");
}

// One file of each kind: a.nat has something to convert, b.nat has not, c.txt is not a numbered
// source, .hidden is passed over, and d.nat is reached through -r.
TEST_F(Convert, ConvertsManyFilesIntoADirectoryInPlaceOrAsACheck) {
  dir_.Write("src/a.nat", CrLf({"0100 FIND A", "0200 LOOP (0100)"}));
  dir_.Write("src/b.nat", CrLf({"0100 WRITE 'DONE'"}));
  dir_.Write("src/c.txt", "0100READ X\n");
  dir_.Write("src/.hidden", CrLf({"0100 FIND H", "0200 LOOP (0100)"}));
  dir_.Write("src/sub/d.nat", CrLf({"0100 FIND D", "0200 LOOP (0100)"}));
  dir_.Write("t.tpl", kTemplates);
  std::filesystem::create_directory(dir_.PathOf("out"));

  auto check = Cli({"-t", "t.tpl", "--check", "-j", "2", "src"});
  // a.nat alone would make --check end with 1; the skipped c.txt raises it to 2.
  EXPECT_EQ(check.exitCode, 2);  // c.txt is not a numbered source
  EXPECT_EQ(check.out, "src/a.nat\n");
  EXPECT_NE(check.err.find("src/c.txt: not a numbered Natural source\n"), std::string::npos);
  EXPECT_NE(check.err.find("korvante-cli: 3 files: would convert 1, 1 unchanged, 1 skipped, 0 failed; "
                           "1 statements would be labelled, 0 not labelled; 0 lines would overflow\n"),
            std::string::npos);

  // The test made out but not out/sub, so the run creates the subfolder itself. The skipped source
  // and the hidden file leave nothing there.
  auto intoDir = Cli({"-t", "t.tpl", "-o", "out", "-r", "src"});
  EXPECT_EQ(intoDir.exitCode, 2);
  EXPECT_EQ(dir_.Read("out/a.nat"), CrLf({"0100 F001. FIND A", "0200 LOOP (F001.)"}));
  EXPECT_EQ(dir_.Read("out/b.nat"), CrLf({"0100 WRITE 'DONE'"}));
  EXPECT_EQ(dir_.Read("out/sub/d.nat"), CrLf({"0100 F001. FIND D", "0200 LOOP (F001.)"}));
  EXPECT_FALSE(std::filesystem::exists(dir_.PathOf("out/c.txt")));
  EXPECT_FALSE(std::filesystem::exists(dir_.PathOf("out/.hidden")));

  auto inPlace = Cli({"-t", "t.tpl", "-i", "src/a.nat", "src/b.nat"});
  EXPECT_EQ(inPlace.exitCode, 0) << inPlace.err;
  EXPECT_EQ(dir_.Read("src/a.nat"), CrLf({"0100 F001. FIND A", "0200 LOOP (F001.)"}));
  // Once converted, the references are labels and no longer numbers, so a second run finds nothing
  // to change and ends with 0.
  auto again = Cli({"-t", "t.tpl", "--check", "src/a.nat", "src/b.nat"});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.out, "");
}

// File number i holds i + 1 pairs of FIND and LOOP, so the jobs differ in size and can finish out
// of order. For k = 0 the pair has the numbers 0010 and 0020, for k = 23 it has 0470 and 0480.
TEST_F(Convert, GivesTheSameFilesWhateverTheNumberOfJobs) {
  for (int i = 0; i < 24; ++i) {
    std::vector<std::string> lines;
    for (int k = 0; k <= i; ++k) {
      lines.push_back(FourDigits(10 * (2 * k + 1)) + " FIND EMPLOYEES");
      lines.push_back(FourDigits(10 * (2 * k + 2)) + " LOOP (" + FourDigits(10 * (2 * k + 1)) + ")");
    }
    dir_.Write("src/p" + std::to_string(i) + ".nat", CrLf(lines));
  }
  dir_.Write("t.tpl", kTemplates);
  std::filesystem::create_directory(dir_.PathOf("one"));
  std::filesystem::create_directory(dir_.PathOf("many"));
  auto one = Cli({"-t", "t.tpl", "-j", "1", "-o", "one", "src"});
  auto many = Cli({"-t", "t.tpl", "-j", "8", "-o", "many", "src"});
  EXPECT_EQ(one.exitCode, 0);
  EXPECT_EQ(many.exitCode, 0);
  EXPECT_EQ(one.err, many.err);  // only the summary: no file warns
  for (int i = 0; i < 24; ++i) {
    std::string name = "p" + std::to_string(i) + ".nat";
    EXPECT_EQ(dir_.Read("many/" + name), dir_.Read("one/" + name)) << name;
  }
  // p23.nat has 24 FIND statements, so its last label is F024. when the sequence starts again at 1
  // in every file.
  EXPECT_NE(dir_.Read("one/p23.nat").find("(F024.)"), std::string::npos);
}

// On a terminal the progress line counts the files done; with many jobs at once the
// count still only goes up, and ends at the number of files.
TEST_F(Convert, TheProgressCountOnATerminalOnlyGoesUp) {
  const std::string script = FindOnPath("script");
  if (script.empty()) GTEST_SKIP() << "script is not on PATH";
  constexpr int kFiles = 200;
  for (int i = 0; i < kFiles; ++i) dir_.Write("src/p" + std::to_string(i) + ".nat", CrLf(kProgram));
  dir_.Write("t.tpl", kTemplates);
  std::filesystem::create_directory(dir_.PathOf("out"));
  // script gives the program a terminal and copies what it shows to its standard output.
  auto r = RunProgram(script, {"-qec", std::string(KORVANTE_CLI) + " convert -t t.tpl -j 8 -o out src", "/dev/null"},
                      dir_.path());
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  std::vector<int> counts;
  // The mark is four characters long: escape, "[", "K" and "[". The number starts right after it,
  // and stoi stops at the first character that is no digit.
  for (std::size_t at = r.out.find("\033[K["); at != std::string::npos; at = r.out.find("\033[K[", at + 1))
    counts.push_back(std::stoi(r.out.substr(at + 4)));
  // One progress line per file: a count left out or drawn twice would change the size.
  ASSERT_EQ(counts.size(), static_cast<std::size_t>(kFiles)) << r.out;
  for (int i = 0; i < kFiles; ++i) EXPECT_EQ(counts[i], i + 1);
}

// The link leads from src/sub back to src. Followed, it would show a.nat again under a longer
// path, so the single line of output proves that it was not.
TEST_F(Convert, DoesNotFollowALinkBackUpTheTreeWhenRecursing) {
  SKIP_UNLESS_POSIX("symbolic links");
  dir_.Write("src/sub/a.nat", CrLf({"0100 FIND A", "0200 LOOP (0100)"}));
  std::filesystem::create_directory_symlink(dir_.PathOf("src"), dir_.PathOf("src/sub/loop"));
  dir_.Write("t.tpl", kTemplates);
  auto r = Cli({"-t", "t.tpl", "--check", "-r", "src"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "src/sub/a.nat\n");
}

// A link in a folder may lead out of the tree: it is passed over, and the run says so. A
// link named on the command line is followed.
TEST_F(Convert, PassesOverALinkToAFileInAFolder) {
  SKIP_UNLESS_POSIX("symbolic links");
  const std::string source = CrLf({"0100 FIND A", "0200 LOOP (0100)"});
  const std::string converted = CrLf({"0100 F001. FIND A", "0200 LOOP (F001.)"});
  dir_.Write("t.tpl", kTemplates);
  const char* passedOver = ": a link to a file; passed over (links found in folders are not followed)\n";
  for (bool recursive : {true, false}) {
    // The in-place run of the first pass has converted these files, so each pass writes them anew.
    dir_.Write("outside.nat", source);
    dir_.Write("tree/a.nat", source);
    dir_.Write("tree/sub/b.nat", source);
    // create_symlink fails on a name that exists. On the first pass there is nothing to remove,
    // which fs::remove does not treat as an error.
    fs::remove(dir_.PathOf("tree/link.nat"));
    fs::remove(dir_.PathOf("tree/sub/deep.nat"));
    fs::create_symlink("../outside.nat", dir_.PathOf("tree/link.nat"));
    // A relative target is resolved from the folder that holds the link, so the deeper link needs
    // one more step up.
    fs::create_symlink("../../outside.nat", dir_.PathOf("tree/sub/deep.nat"));
    // A link with no target is passed over as well, but without a message: the expected errors
    // below do not name it.
    fs::create_symlink("missing.nat", dir_.PathOf("tree/sub/dangling.nat"));
    auto r = Cli(recursive ? std::vector<std::string>{"-t", "t.tpl", "-q", "-i", "-r", "tree"}
                           : std::vector<std::string>{"-t", "t.tpl", "-q", "-i", "tree"});
    EXPECT_EQ(r.exitCode, 0) << recursive;
    // Without -r the run does not enter sub, so it names the top link alone and then says that
    // subfolders were left out.
    EXPECT_EQ(r.err, recursive ? "tree/link.nat" + std::string(passedOver) + "tree/sub/deep.nat" + passedOver
                               : "tree/link.nat" + std::string(passedOver) + "tree: subfolders not converted; use -r\n");
    EXPECT_EQ(dir_.Read("outside.nat"), source);
    EXPECT_EQ(dir_.Read("tree/a.nat"), converted);
    EXPECT_EQ(dir_.Read("tree/sub/b.nat"), recursive ? converted : source);
    // Writing in place must not put an ordinary file where the link was.
    EXPECT_TRUE(fs::is_symlink(dir_.PathOf("tree/link.nat")));
    fs::remove(dir_.PathOf("tree/sub/dangling.nat"));
  }
  // The last pass left outside.nat unconverted. Naming the link converts that target, and the link
  // stays a link.
  auto named = Cli({"-t", "t.tpl", "-i", "tree/link.nat"});
  EXPECT_EQ(named.exitCode, 0) << named.err;
  EXPECT_EQ(dir_.Read("outside.nat"), converted);
  EXPECT_TRUE(fs::is_symlink(dir_.PathOf("tree/link.nat")));
}

TEST_F(Convert, RefusesArgumentsThatDoNotFit) {
  dir_.Write("a.nat", CrLf({"0100 FIND A"}));
  dir_.Write("b.nat", CrLf({"0100 FIND B"}));
  // In order: two sources with no place for their results, a label without "=", a threshold that
  // is no number, an empty threshold, -i together with -o, and an unknown option.
  for (std::vector<std::string> args : {std::vector<std::string>{"a.nat", "b.nat"},
                                        {"--label", "0100", "a.nat"},
                                        {"--threshold", "abc", "a.nat"},
                                        {"--threshold", "", "a.nat"},
                                        {"-i", "-o", "x", "a.nat"},
                                        {"--bogus", "a.nat"}}) {
    auto r = Cli(args);
    EXPECT_EQ(r.exitCode, 2) << args[0];
    // Fixes the form and not the wording: one line of error, with no help text after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");
  }
  for (const char* option : {"-j", "--jobs"}) {
    // The last value is a whole number but does not fit in 32 bits, and gets the same message as
    // the others. The message says --jobs even when -j was given.
    for (const char* jobs : {"0", "-3", "x", "99999999999"}) {
      auto r = Cli({option, jobs, "a.nat"});
      EXPECT_EQ(r.exitCode, 2) << jobs;
      EXPECT_EQ(r.err, "korvante-cli: --jobs: expects a whole number of at least 1, got " + std::string(jobs) +
                           " (see korvante-cli convert --help)\n");
    }
  }
  auto help = Cli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--templates"), std::string::npos);
}

// The folder of a file named with -o is not created, unlike the subfolders under an output folder.
// The message starts with the source, since its result is what was lost.
TEST_F(Convert, ReportsAnOutputFileItCannotWrite) {
  dir_.Write("p.nat", CrLf(kProgram));
  auto r = Cli({"-o", "missing/out.nat", "p.nat"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "p.nat: Cannot create file missing/out.nat: No such file or directory\n");
}

}  // namespace
}  // namespace korvante
