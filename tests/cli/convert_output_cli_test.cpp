// Where korvante-cli convert puts its results: a mirrored tree below -o DIR, refused
// collisions, --diff as a patch, --files-from, -q and --version.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_program.h"
#include "support/system_kinds.h"
#include "support/temp_dir.h"
#include "support/workspace_fixture.h"

namespace korvante {
namespace {

namespace fs = std::filesystem;

// Runs the korvante-cli program as a child process and checks its exit code, both output streams
// and the files it leaves. A test fills a temporary folder with small sources, runs the program
// with that folder as its working directory, and compares the results with text built by
// Converted, the counterpart of Program. The exit codes expected here are 0 for success, 1 when
// --check or --diff finds something to change, and 2 for a refusal or a failure. Several tests run
// the program more than once in one folder, so their steps depend on what the earlier runs left
// behind.
const char* kTemplates = "LABEL(FIND)=F<SEQ3>.\r\nLABEL(READ)=R<V3><SEQ2>.\r\n";

// The smallest source that a conversion changes: a FIND and a LOOP that refers to it by line
// number. The name given as file ends up in the text, so a test can tell which source a result
// came from.
std::string Program(const std::string& file) {
  return CrLf({"0100 FIND " + file, "0200 LOOP (0100)"});
}
// With LABEL(FIND)=F<SEQ3>. the first FIND gets F001., and the reference (0100) becomes (F001.).
// This holds for a source with one FIND, which is what Program builds.
std::string Converted(const std::string& file) {
  return CrLf({"0100 F001. FIND " + file, "0200 LOOP (F001.)"});
}

class ConvertOutput : public ::testing::Test {
 protected:
  // The vector is taken by value because "convert" is put in front of it. Running in the temporary
  // folder lets the tests pass relative paths and compare whole messages, since the program
  // reports paths as they were given.
  ProgramResult Cli(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "convert");
    return RunProgram(KORVANTE_CLI, arguments, dir_.path());
  }
  // Runs a shell command line in the folder, with $CLI standing for korvante-cli.
  ProgramResult Shell(const std::string& commandLine) {
    // The single quotes keep a program path with spaces in one piece; the command lines write
    // "$CLI" in double quotes for the same reason.
    return RunProgram("/bin/sh", {"-c", "CLI='" + std::string(KORVANTE_CLI) + "'; " + commandLine}, dir_.path());
  }
  bool Exists(const std::string& name) { return fs::exists(dir_.PathOf(name)); }
  TempDir dir_;
};

TEST_F(ConvertOutput, MirrorsTheTreeBelowTheOutputDirectory) {
  dir_.Write("t.tpl", kTemplates);
  dir_.Write("src/LIB1/PGM1.NSP", Program("ONE"));
  dir_.Write("src/LIB2/PGM1.NSP", Program("TWO"));
  dir_.Write("src/LIB2/DEEP/PGM2.NSP", Program("DEEP"));
  dir_.Write("other/PGM3.NSP", Program("NAMED"));
  // The folder stands before the run, so -o names a directory here; other tests give -o the path
  // of a file.
  fs::create_directory(dir_.PathOf("out"));
  // A source found in a walk keeps its path below the folder given, without that folder's own
  // name: src/LIB1/PGM1.NSP goes to out/LIB1/PGM1.NSP. The two PGM1.NSP therefore do not collide.
  auto r = Cli({"-t", "t.tpl", "-r", "-o", "out", "src", "other/PGM3.NSP"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(dir_.Read("out/LIB1/PGM1.NSP"), Converted("ONE"));
  EXPECT_EQ(dir_.Read("out/LIB2/PGM1.NSP"), Converted("TWO"));
  EXPECT_EQ(dir_.Read("out/LIB2/DEEP/PGM2.NSP"), Converted("DEEP"));
  EXPECT_EQ(dir_.Read("out/PGM3.NSP"), Converted("NAMED"));  // a file named goes to DIR/<name>
}

// The results of a run into a folder inside its own tree are not sources of the next run.
TEST_F(ConvertOutput, NeverWalksIntoTheOutputDirectory) {
  dir_.Write("t.tpl", kTemplates);
  dir_.Write("src/LIB/PGM1.NSP", Program("ONE"));
  fs::create_directory(dir_.PathOf("src/out"));
  // The second run is the one that matters: by then src/out/LIB/PGM1.NSP exists, and a walk that
  // took it as a source would write src/out/out/LIB/PGM1.NSP.
  for (int run = 0; run < 2; ++run) {
    auto r = Cli({"-t", "t.tpl", "-r", "-o", "src/out", "src"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
  EXPECT_EQ(dir_.Read("src/out/LIB/PGM1.NSP"), Converted("ONE"));
  EXPECT_FALSE(Exists("src/out/out"));
  // Without -o the folder is an ordinary part of the tree.
  auto listed = Cli({"-t", "t.tpl", "-r", "--check", "src"});
  EXPECT_EQ(listed.out, "src/LIB/PGM1.NSP\n");
  // The note on standard error proves that the walk did enter src/out this time; the file is
  // missing from the list because it is converted already.
  EXPECT_NE(listed.err.find("src/out/LIB/PGM1.NSP: nothing to convert"), std::string::npos) << listed.err;
}

TEST_F(ConvertOutput, RefusesTwoInputsForOneOutputAndWritesNothing) {
  dir_.Write("t.tpl", kTemplates);
  dir_.Write("a/LIB/PGM1.NSP", Program("A"));
  dir_.Write("b/LIB/PGM1.NSP", Program("B"));
  dir_.Write("a/PGM2.NSP", Program("A2"));
  fs::create_directory(dir_.PathOf("out"));
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  // The first case collides through the walk, where both sources have the path LIB/PGM1.NSP below
  // their folders. The second collides because files named one by one lose their folders, so both
  // go to out/PGM1.NSP.
  for (const auto& c : {Case{{"-r", "-o", "out", "a", "b"},
                             "b/LIB/PGM1.NSP: a/LIB/PGM1.NSP is written to out/LIB/PGM1.NSP already"},
                        Case{{"-o", "out", "a/PGM2.NSP", "a/LIB/PGM1.NSP", "b/LIB/PGM1.NSP"},
                             "b/LIB/PGM1.NSP: a/LIB/PGM1.NSP is written to out/PGM1.NSP already"}}) {
    std::vector<std::string> arguments = {"-t", "t.tpl"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    auto r = Cli(arguments);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, c.err + "; nothing was written\n");
    // a/PGM2.NSP collides with nothing in either case, and comes first in the second. An empty
    // folder thus shows that all the targets are compared before the first write.
    EXPECT_TRUE(fs::is_empty(dir_.PathOf("out")));
    EXPECT_EQ(dir_.Read("a/PGM2.NSP"), Program("A2"));
  }
}

// One file under several names is converted once, whatever the number of jobs: in place a
// second conversion of the split result would label the READ that now stands at 0040, the
// number the run warns of.
class FileNamedTwice : public ConvertOutput, public ::testing::WithParamInterface<const char*> {
 protected:
  const std::string source_ = CrLf({"0010 FIND EMPLOYEES", "0020 LOOP (0010)", "0030 READ CARS (0040)"});
  // The split gives the label a line of its own at 0010, which moves the other statements down by
  // 10: READ goes from 0030 to 0040. Its (0040) refers to no line of the source, so it stays as it
  // is and from then on equals the number of its own line.
  const std::string once_ = CrLf({"0010 F001.", "0020 FIND EMPLOYEES", "0030 LOOP (F001.)", "0040 READ CARS (0040)"});
  static std::string Renumbered(const std::string& file) {
    return file + ": line 0040 still holds a number in parentheses that reads like a line reference; the lines "
                  "were renumbered\n";
  }
  // GetParam() is the number of jobs, as text for -j. The tests add the place of the output and
  // the inputs.
  ProgramResult Convert(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"-t", "t.tpl", "--split", "-j", GetParam()});
    return Cli(arguments);
  }
  void SetUp() override {
    SKIP_UNLESS_POSIX("symbolic and hard links");
    dir_.Write("t.tpl", kTemplates);
    dir_.Write("src/PGM.NSP", source_);
    // The target of a symbolic link is resolved from the folder that holds the link, so it is
    // PGM.NSP and not src/PGM.NSP.
    fs::create_symlink("PGM.NSP", dir_.PathOf("src/LINK.NSP"));
    fs::create_directory(dir_.PathOf("out"));
  }
};

TEST_P(FileNamedTwice, InTwoSpellingsOrByALinkIsConvertedOnce) {
  const std::string absolute = dir_.PathOf("src/PGM.NSP");
  // The order is part of the check: first the notes on repeated names, in the order of the
  // arguments, then the warning from the conversion. It must be the same with eight jobs as with
  // one.
  const std::string notes = absolute + ": the same file as src/PGM.NSP; converted once\n" +
                            "src/LINK.NSP: the same file as src/PGM.NSP; converted once\n" +
                            Renumbered("src/PGM.NSP");
  auto inPlace = Convert({"-i", "src/PGM.NSP", absolute, "src/LINK.NSP"});
  EXPECT_EQ(inPlace.exitCode, 0);
  EXPECT_EQ(inPlace.err, notes);
  EXPECT_EQ(dir_.Read("src/PGM.NSP"), once_);

  // The run in place has changed the source, so it is put back before the second half; otherwise
  // the run into the folder would convert a split result.
  dir_.Write("src/PGM.NSP", source_);
  auto intoFolder = Convert({"-o", "out", "src/PGM.NSP", absolute, "src/LINK.NSP"});
  EXPECT_EQ(intoFolder.exitCode, 0);
  EXPECT_EQ(intoFolder.err, notes);
  EXPECT_EQ(dir_.Read("out/PGM.NSP"), once_);
  EXPECT_FALSE(Exists("out/LINK.NSP"));
  EXPECT_EQ(dir_.Read("src/PGM.NSP"), source_);
}

// A second name of a file in the tree is the same file too: in place the write refuses
// it as ever, and into a folder the one result goes under the first name.
TEST_P(FileNamedTwice, AHardLinkInTheTreeIsConvertedOnce) {
  // Without the symbolic link, the hard link is the one other name of the file. The walk reaches
  // HARD.NSP before PGM.NSP, so HARD.NSP is the name that the messages and the output use,
  // although it was made later.
  fs::remove(dir_.PathOf("src/LINK.NSP"));
  fs::create_hard_link(dir_.PathOf("src/PGM.NSP"), dir_.PathOf("src/HARD.NSP"));
  const std::string note = "src/PGM.NSP: the same file as src/HARD.NSP; converted once\n";
  const std::string renumbered = Renumbered("src/HARD.NSP");
  auto inPlace = Convert({"-i", "-r", "src"});
  EXPECT_EQ(inPlace.exitCode, 2);
  EXPECT_TRUE(
      inPlace.err.starts_with(note + renumbered + "src/HARD.NSP: Cannot create file src/HARD.NSP: it has 2 hard links"))
      << inPlace.err;
  // Three lines are the note, the warning and the refusal. A fourth would mean that the file was
  // tried again under its second name or that something else was reported.
  EXPECT_EQ(std::count(inPlace.err.begin(), inPlace.err.end(), '\n'), 3) << inPlace.err;
  // Both names share one content, so reading PGM.NSP also shows that HARD.NSP was left alone.
  EXPECT_EQ(dir_.Read("src/PGM.NSP"), source_);

  auto intoFolder = Convert({"-o", "out", "-r", "src"});
  EXPECT_EQ(intoFolder.exitCode, 0);
  EXPECT_EQ(intoFolder.err, note + renumbered);
  EXPECT_EQ(dir_.Read("out/HARD.NSP"), once_);
  EXPECT_FALSE(Exists("out/PGM.NSP"));
}

INSTANTIATE_TEST_SUITE_P(Jobs, FileNamedTwice, ::testing::Values("1", "8"),
                         [](const auto& info) { return std::string("Jobs") + info.param; });

// Only -i writes over a source: an output that is one, however it is spelt, is refused
// before anything is written.
TEST_F(ConvertOutput, RefusesAnOutputThatIsASource) {
  SKIP_UNLESS_POSIX("symbolic and hard links");
  dir_.Write("t.tpl", kTemplates);
  auto writeSources = [this] {
    dir_.Write("src/LIB/PGM1.NSP", Program("ONE"));
    dir_.Write("src/PGM2.NSP", Program("TWO"));
    dir_.Write("other.nsp", Program("OTHER"));  // in place: its hard link stays
  };
  // The sources must exist before the links are made, as a hard link needs an existing file.
  writeSources();
  fs::create_symlink("src/PGM2.NSP", dir_.PathOf("link.nsp"));
  fs::create_hard_link(dir_.PathOf("other.nsp"), dir_.PathOf("hard.nsp"));
  fs::create_directory(dir_.PathOf("mirror"));
  // Seen from mirror, ../src/LIB is the source folder itself, so mirror/LIB/PGM1.NSP is the file
  // src/LIB/PGM1.NSP under another path.
  fs::create_directory_symlink("../src/LIB", dir_.PathOf("mirror/LIB"));
  struct Case {
    std::vector<std::string> arguments;
    std::string source;
    std::string target;
  };
  // The output meets a source as the same folder, through "..", as a folder for a file named, as a
  // file path, through a symbolic link, through a hard link, and through a linked folder inside
  // the output tree. The message keeps the spelling of -o, and names one source even where, as in
  // the first case, two would be overwritten.
  for (const auto& c : {Case{{"-r", "-o", "src", "src"}, "src/PGM2.NSP", "src/PGM2.NSP"},
                        Case{{"-r", "-o", "src/LIB/..", "src"}, "src/PGM2.NSP", "src/LIB/../PGM2.NSP"},
                        Case{{"-o", "src", "src/PGM2.NSP"}, "src/PGM2.NSP", "src/PGM2.NSP"},
                        Case{{"-o", "./src/PGM2.NSP", "src/PGM2.NSP"}, "src/PGM2.NSP", "./src/PGM2.NSP"},
                        Case{{"-o", "link.nsp", "src/PGM2.NSP"}, "src/PGM2.NSP", "link.nsp"},
                        Case{{"-o", "hard.nsp", "other.nsp"}, "other.nsp", "hard.nsp"},
                        Case{{"-r", "-o", "mirror", "src"}, "src/LIB/PGM1.NSP", "mirror/LIB/PGM1.NSP"}}) {
    // Fresh sources for each case, so that one case that does write over a file does not make the
    // later ones fail too.
    writeSources();
    std::vector<std::string> arguments = {"-t", "t.tpl"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    auto r = Cli(arguments);
    EXPECT_EQ(r.exitCode, 2) << c.target;
    EXPECT_EQ(r.err, "korvante-cli convert: -o would write over the source " + c.source + " (as " + c.target +
                         "); to convert in place, use -i (see korvante-cli convert --help)\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(dir_.Read("src/LIB/PGM1.NSP"), Program("ONE"));
    EXPECT_EQ(dir_.Read("src/PGM2.NSP"), Program("TWO"));
    EXPECT_EQ(dir_.Read("other.nsp"), Program("OTHER"));
  }
  // The same folder below another name holds the results well apart from the sources.
  auto apart = Cli({"-t", "t.tpl", "-r", "-o", "mirror", "src/LIB/PGM1.NSP", "src/PGM2.NSP"});
  // Files that are named go straight into mirror, so PGM1.NSP does not pass through the linked
  // folder mirror/LIB as it did in the last case above.
  EXPECT_EQ(apart.exitCode, 0) << apart.err;
  EXPECT_EQ(dir_.Read("mirror/PGM1.NSP"), Converted("ONE"));
}

TEST_F(ConvertOutput, DiffAppliedWithPatchGivesWhatInPlaceWrites) {
  const std::string patch = FindOnPath("patch");
  if (patch.empty()) GTEST_SKIP() << "patch is not on PATH";
  dir_.Write("t.tpl", kTemplates);
  dir_.Write("src/LIB/A.NSP", Program("A"));
  std::vector<std::string> longer;
  // Forty lines from 0010 to 0400, with the READ at 0050 and the LOOP that refers to it at 0410.
  // The two changes are far enough apart to need separate hunks.
  for (int i = 1; i <= 40; ++i) longer.push_back(FourDigits(10 * i) + (i == 5 ? " READ CARS" : " WRITE 'X'"));
  longer.push_back("0410 LOOP (0050)");
  dir_.Write("src/LIB/B.NSP", CrLf(longer));
  dir_.Write("src/C.NSP", "0100 FIND LF\n0200 LOOP (0100)");  // LF line ends, none at the end
  dir_.Write("src/SAME.NSP", CrLf({"0100 WRITE 'SAME'"}));
  fs::create_directory(dir_.PathOf("copy"));
  // The copy is taken before any run: the patch is applied to it, while -i later converts src, and
  // the two trees are then compared.
  fs::copy(dir_.PathOf("src"), dir_.PathOf("copy/src"), fs::copy_options::recursive);

  auto diff = Cli({"-t", "t.tpl", "-q", "--diff", "-r", "src"});
  EXPECT_EQ(diff.exitCode, 1) << diff.err;
  EXPECT_EQ(diff.err, "");
  EXPECT_EQ(dir_.Read("src/LIB/A.NSP"), Program("A"));  // nothing written
  EXPECT_NE(diff.out.find("--- a/src/LIB/B.NSP\n+++ b/src/LIB/B.NSP\n@@ -2,7 +2,7 @@\n"), std::string::npos);
  EXPECT_EQ(diff.out.find("SAME"), std::string::npos);
  dir_.Write("changes.diff", diff.out);
  // -p1 strips the a/ and b/ from the names in the patch. -d makes patch change into copy first,
  // so the patch file has to be named from there, as ../changes.diff.
  auto patched = RunProgram(patch, {"-s", "-p1", "-d", "copy", "-i", "../changes.diff"}, dir_.path());
  EXPECT_EQ(patched.exitCode, 0) << patched.out << patched.err;

  auto inPlace = Cli({"-t", "t.tpl", "-q", "-i", "-r", "src"});
  EXPECT_EQ(inPlace.exitCode, 0) << inPlace.err;
  for (const char* name : {"src/LIB/A.NSP", "src/LIB/B.NSP", "src/C.NSP", "src/SAME.NSP"})
    EXPECT_EQ(dir_.Read(std::string("copy/") + name), dir_.Read(name)) << name;
  // C.NSP was written with LF and no final line end, yet the result equals the one for a source
  // built with CrLf. The patch has to bring about the same text, since the loop above compares the
  // files whole.
  EXPECT_EQ(dir_.Read("src/C.NSP"), Converted("LF"));

  // A converted tree has nothing left to change, so the patch is empty and the exit code is 0
  // instead of 1.
  auto again = Cli({"-t", "t.tpl", "--diff", "-r", "src"});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.out, "");
}

TEST_F(ConvertOutput, DiffWithCheckListsNamesAndWritesNothingEither) {
  dir_.Write("t.tpl", kTemplates);
  dir_.Write("src/A.NSP", Program("A"));
  dir_.Write("src/SAME.NSP", CrLf({"0100 WRITE 'SAME'"}));
  auto r = Cli({"-t", "t.tpl", "--diff", "--check", "src"});
  EXPECT_EQ(r.exitCode, 1);
  // With both options --check decides the output: the name of the file, and no patch.
  EXPECT_EQ(r.out, "src/A.NSP\n");
  // --diff and -i contradict each other, one showing the changes and the other writing them, so
  // the pair is refused and the source stays.
  auto refused = Cli({"-t", "t.tpl", "--diff", "-i", "src"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(dir_.Read("src/A.NSP"), Program("A"));
}

// Names may hold a newline: with -z each name of the list ends in a NUL, as find -print0
// ends them, so that a script can split the list.
TEST_F(ConvertOutput, CheckWithNullEndsEachNameWithANul) {
  SKIP_UNLESS_POSIX("a file name that holds a line feed");
  dir_.Write("t.tpl", kTemplates);
  dir_.Write("src/A\nB.NSP", Program("A"));
  dir_.Write("src/C.NSP", Program("C"));
  dir_.Write("src/SAME.NSP", CrLf({"0100 WRITE 'SAME'"}));
  for (const char* null : {"-z", "--null"}) {
    auto r = Cli({"-t", "t.tpl", "-q", "--check", null, "src"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // The length is given because a string built from the literal alone would end at the first
    // NUL. The first name has 11 characters and the second 9, and with a NUL after each that makes
    // 22.
    EXPECT_EQ(r.out, std::string("src/A\nB.NSP\0src/C.NSP\0", 22)) << null;
  }
  // Only --check lists names.
  auto alone = Cli({"-t", "t.tpl", "-z", "-o", "out.nsp", "src/C.NSP"});
  EXPECT_EQ(alone.exitCode, 2);
  EXPECT_EQ(alone.err, "korvante-cli convert: -z ends the names that --check lists; it needs --check "
                       "(see korvante-cli convert --help)\n");
  EXPECT_FALSE(Exists("out.nsp"));
}

TEST_F(ConvertOutput, TakesFilesFromAListOrStandardInput) {
  SKIP_UNLESS_POSIX("/bin/sh");
  dir_.Write("t.tpl", kTemplates);
  dir_.Write("src/A.NSP", Program("A"));
  dir_.Write("src/B.NSP", Program("B"));
  dir_.Write("src/C.NSP", Program("C"));
  // The blank line between the names is skipped, and A.NSP, which is not listed, must not show up
  // in the result.
  dir_.Write("list.txt", "src/B.NSP\n\nsrc/C.NSP\n");

  auto fromFile = Cli({"-t", "t.tpl", "--check", "--files-from", "list.txt"});
  EXPECT_EQ(fromFile.exitCode, 1);
  EXPECT_EQ(fromFile.out, "src/B.NSP\nsrc/C.NSP\n");

  // The doubled backslashes leave \n for printf to turn into a line feed. The last name has no
  // line end and must be read all the same.
  auto fromStdin = Shell("printf 'src/A.NSP\\nsrc/C.NSP' | \"$CLI\" convert -t t.tpl -q -i --files-from -");
  EXPECT_EQ(fromStdin.exitCode, 0) << fromStdin.err;
  EXPECT_EQ(fromStdin.err, "");
  EXPECT_EQ(dir_.Read("src/A.NSP"), Converted("A"));
  EXPECT_EQ(dir_.Read("src/B.NSP"), Program("B"));
  EXPECT_EQ(dir_.Read("src/C.NSP"), Converted("C"));

  // Lines may end in CR LF; a NUL byte, which would cut a path short, stops the run.
  dir_.Write("src/A.NSP", Program("A"));
  // The second line holds nothing but its CR LF and counts as blank; in the other lines the CR
  // must not become part of the name.
  dir_.Write("crlf.txt", "src/A.NSP\r\n\r\nsrc/B.NSP\r\n");
  auto crLf = Cli({"-t", "t.tpl", "--check", "--files-from", "crlf.txt"});
  EXPECT_EQ(crLf.exitCode, 1) << crLf.err;
  EXPECT_EQ(crLf.out, "src/A.NSP\nsrc/B.NSP\n");
  // The NUL is added as a string of its own, because inside the literal it would end the text
  // there.
  dir_.Write("nul.txt", "src/A.NSP\nsrc/C.NSP" + std::string(1, '\0') + "src/B.NSP\n");
  auto nul = Cli({"-t", "t.tpl", "-i", "--files-from", "nul.txt"});
  EXPECT_EQ(nul.exitCode, 2);
  EXPECT_EQ(nul.err, "nul.txt: line 2 holds a NUL byte, which no path can hold\n");
  EXPECT_EQ(dir_.Read("src/A.NSP"), Program("A"));
  EXPECT_EQ(dir_.Read("src/C.NSP"), Converted("C"));

  // An empty list, as from a search that matched nothing, is nothing to do.
  auto empty = Shell(": | \"$CLI\" convert -t t.tpl --check --files-from -");
  EXPECT_EQ(empty.exitCode, 0);
  EXPECT_EQ(empty.err, "korvante-cli convert: no file to convert in the inputs given\n");

  auto missing = Cli({"--files-from", "none.txt"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err, "none.txt: Cannot open file none.txt: No such file or directory\n");
}

// A result that cannot reach standard output (a full disk behind a redirection) fails.
TEST_F(ConvertOutput, AFailedWriteToStandardOutputFailsTheRun) {
  SKIP_UNLESS_POSIX("/bin/sh and /dev/full");
  dir_.Write("t.tpl", kTemplates);
  dir_.Write("A.NSP", Program("A"));
  // The converted text, the patch and the list of names all go to standard output, so each must
  // notice the failure. The 2 also has to win over the 1 that --diff and --check would give for a
  // file with changes.
  for (const char* options : {"", "--diff", "--check"}) {
    auto r = Shell("\"$CLI\" convert -t t.tpl " + std::string(options) + " A.NSP > /dev/full");
    EXPECT_EQ(r.exitCode, 2) << options;
    EXPECT_EQ(r.err, "korvante-cli: Cannot write to standard output\n") << options;
  }
}

TEST_F(ConvertOutput, QuietDropsTheSummaryButKeepsTheWarnings) {
  dir_.Write("src/A.NSP", Program("A"));
  dir_.Write("src/B.NSP", CrLf({"0100 READ CARS", "0200 LOOP (0100)"}));
  // This template file has no READ label, so the READ in B.NSP stays unlabelled and gives the
  // warning that -q must keep.
  dir_.Write("t.tpl", "LABEL(FIND)=F<SEQ3>.\r\n");
  auto loud = Cli({"-t", "t.tpl", "--check", "src"});
  auto quiet = Cli({"-t", "t.tpl", "--check", "-q", "src"});
  EXPECT_EQ(loud.err, "src/B.NSP: Line 0100 has not been labelled.\n"
                      "src/B.NSP: nothing to convert; left as it is\n"
                      "korvante-cli: 2 files: would convert 1, 1 unchanged, 0 skipped, 0 failed; "
                      "1 statements would be labelled, 1 not labelled; 0 lines would overflow\n");
  // The note that B.NSP is left as it is goes away together with the summary; the list and the
  // exit code do not depend on -q.
  EXPECT_EQ(quiet.err, "src/B.NSP: Line 0100 has not been labelled.\n");
  EXPECT_EQ(quiet.out, loud.out);
  EXPECT_EQ(quiet.exitCode, 1);
}

TEST_F(ConvertOutput, TakesOneValueForEachLabelSoThatAFileMayFollow) {
  dir_.Write("p.nat", Program("A"));
  auto r = Cli({"--label", "0100=F1.", "--label", "F1.=G1.", "p.nat"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, CrLf({"0100 G1. FIND A", "0200 LOOP (G1.)"}));
}

TEST(Version, IsTheProjectVersion) {
  auto r = RunProgram(KORVANTE_CLI, {"--version"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, std::string("korvante-cli ") + KORVANTE_VERSION + "\n");
}

}  // namespace
}  // namespace korvante
