// The unified diff that convert --diff prints: exact hunks for small cases, and for
// random texts a diff that patch applies and that is as short as diff --minimal's.
#include "cli/unified_diff.h"

#include <gtest/gtest.h>

#include <random>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace korvante::cli {
namespace {

// Both texts are whole files with their line ends, held as C strings, so a case cannot hold a NUL
// byte. The name becomes part of the test's name, which GoogleTest wants unique and free of blanks
// and punctuation.
struct DiffCase {
  const char* name;
  const char* before;
  const char* after;
  const char* diff;  // without the two header lines
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of DiffCase.
void PrintTo(const DiffCase& c, std::ostream* out) { *out << c.name; }

class UnifiedDiffCases : public ::testing::TestWithParam<DiffCase> {};

TEST_P(UnifiedDiffCases, PrintsTheHunks) {
  const DiffCase& c = GetParam();
  EXPECT_EQ(UnifiedDiff("d/p.nat", c.before, c.after), std::string("--- a/d/p.nat\n+++ b/d/p.nat\n") + c.diff);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnifiedDiffCases,
    ::testing::ValuesIn(std::vector<DiffCase>{
        {"OneLineInTheMiddle", "1\n2\n3\n4\n5\n6\n7\n8\n9\n", "1\n2\n3\n4\nV\n6\n7\n8\n9\n",
         "@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+V\n 6\n 7\n 8\n"},
        {"KeepsCrLf", "0100 A\r\n0200 B\r\n", "0100 A\r\n0200 X\r\n",
         "@@ -1,2 +1,2 @@\n 0100 A\r\n-0200 B\r\n+0200 X\r\n"},
        {"ChangesSixLinesApartShareAHunk", "a\n1\n2\n3\n4\n5\n6\nb\n", "A\n1\n2\n3\n4\n5\n6\nB\n",
         "@@ -1,8 +1,8 @@\n-a\n+A\n 1\n 2\n 3\n 4\n 5\n 6\n-b\n+B\n"},
        {"ChangesSevenLinesApartDoNot", "a\n1\n2\n3\n4\n5\n6\n7\nb\n", "A\n1\n2\n3\n4\n5\n6\n7\nB\n",
         "@@ -1,4 +1,4 @@\n-a\n+A\n 1\n 2\n 3\n@@ -6,4 +6,4 @@\n 5\n 6\n 7\n-b\n+B\n"},
        {"FromNothing", "", "x\ny\n", "@@ -0,0 +1,2 @@\n+x\n+y\n"},
        {"ToNothing", "x\n", "", "@@ -1 +0,0 @@\n-x\n"},
        {"InsertedAfterTheLastLine", "1\n2\n3\n4\n", "1\n2\n3\n4\n5\n", "@@ -2,3 +2,4 @@\n 2\n 3\n 4\n+5\n"},
        {"LastLineWithoutALineEnd", "1\n2", "1\n2\r\n",
         "@@ -1,2 +1,2 @@\n 1\n-2\n\\ No newline at end of file\n+2\r\n"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnifiedDiff, IsEmptyForEqualTexts) {
  EXPECT_EQ(UnifiedDiff("p", "1\n2\n", "1\n2\n"), "");
  EXPECT_EQ(UnifiedDiff("p", "", ""), "");
}

// Names that patch would cut at a blank or misread are quoted with C escapes, as GNU
// diff quotes them; every other name stands as it is.
struct HeaderCase {
  const char* name;
  std::string path;
  std::string header;  // the "---" line without its prefix
};

void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }

class UnifiedDiffHeaders : public ::testing::TestWithParam<HeaderCase> {};

// Cutting at the first line feed also checks the escaping: a raw line feed from the path would end
// the header early and fail the comparison.
TEST_P(UnifiedDiffHeaders, NameTheFileAsPatchReadsIt) {
  const HeaderCase& c = GetParam();
  std::string diff = UnifiedDiff(c.path, "x\n", "y\n");
  EXPECT_EQ(diff.substr(0, diff.find('\n')), "--- " + c.header);
}

// The quotes enclose the a/ prefix too. Bytes without a short escape become three octal digits:
// 0xe9 is 3 * 64 + 5 * 8 + 1, hence \351.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnifiedDiffHeaders,
    ::testing::ValuesIn(std::vector<HeaderCase>{
        {"Plain", "lib/P-1_$x'*#.nat", "a/lib/P-1_$x'*#.nat"},
        {"Blank", "my lib/a b.nat", "\"a/my lib/a b.nat\""},
        {"QuoteAndBackslash", "q\"b\\c", "\"a/q\\\"b\\\\c\""},
        {"ControlCharacters", "t\tn\nr\r\x1b", "\"a/t\\tn\\nr\\r\\033\""},
        {"EightBitBytes", "\xe9\xff.nat", "\"a/\\351\\377.nat\""},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnifiedDiff, PatchFindsFilesWithQuotedNames) {
  const std::string patch = FindOnPath("patch");
  if (patch.empty()) GTEST_SKIP() << "patch is not on PATH";
  TempDir dir;
  const std::vector<std::string> names = {"a b.nat", "q\"b\\c.nat", "tab\there.nat", "\xe9t\xe9.nat"};
  std::string diff;
  for (const auto& name : names) {
    dir.Write(name, "0100 A\r\n");
    // The diffs are joined into one patch file, so patch has to tell from the headers alone where
    // each file starts and what it is called.
    diff += UnifiedDiff(name, "0100 A\r\n", "0100 B\r\n");
  }
  dir.Write("names.diff", diff);
  ProgramResult patched = RunProgram(patch, {"-s", "-p1", "-i", "names.diff"}, dir.path());
  ASSERT_EQ(patched.exitCode, 0) << patched.out << patched.err << diff;
  for (const auto& name : names) EXPECT_EQ(dir.Read(name), "0100 B\r\n") << name;
}

// Lines of one letter from first to first + letters - 1, each ending in CR LF.
std::string RandomText(std::mt19937& random, int lines, char first, int letters) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += std::string(1, static_cast<char>(first + random() % letters)) + "\r\n";
  // Only the LF goes, so the last line then ends in a bare CR and differs from the same letter
  // followed by CR LF.
  if (random() % 4 == 0 && !text.empty()) text.pop_back();  // sometimes no line end at the end
  return text;
}

// The diff must be empty or end in a line feed: otherwise find returns npos, and npos + 1 wraps to
// 0, which starts the scan again. The header test would also skip a removed line starting with "--
// ", which one-letter lines cannot produce.
int ChangedLines(const std::string& diff) {
  int count = 0;
  for (std::size_t at = 0; at < diff.size(); at = diff.find('\n', at) + 1) {
    if (diff.compare(at, 4, "--- ") == 0 || diff.compare(at, 4, "+++ ") == 0) continue;
    count += diff[at] == '+' || diff[at] == '-';
  }
  return count;
}

TEST(UnifiedDiff, GivesAMinimalDiffThatPatchApplies) {
  const std::string patch = FindOnPath("patch"), diffTool = FindOnPath("diff");
  if (patch.empty() || diffTool.empty()) GTEST_SKIP() << "patch or diff is not on PATH";
  std::mt19937 random(13);
  TempDir dir;
  for (int round = 0; round < 100; ++round) {
    // Some rounds share few letters, so that many lines have no equal on the other side.
    int letters = 2 + static_cast<int>(random() % 6);
    std::string before = RandomText(random, static_cast<int>(random() % 30), 'a', letters);
    // The shifted first letter varies the overlap: with two letters and a shift of 2, a and b face
    // c and d, and no line matches.
    std::string after = RandomText(random, static_cast<int>(random() % 30), static_cast<char>('a' + random() % 4), letters);
    std::string diff = UnifiedDiff("p.txt", before, after);
    if (before == after) continue;
    dir.Write("p.txt", before);
    dir.Write("expected.txt", after);
    dir.Write("p.diff", diff);
    ProgramResult patched = RunProgram(patch, {"-s", "-p1", "-i", "p.diff"}, dir.path());
    ASSERT_EQ(patched.exitCode, 0) << patched.out << patched.err << diff;
    EXPECT_EQ(dir.Read("p.txt"), after) << diff;
    // patch has turned p.txt into the new text, so the old one must be put back before diff
    // compares the pair.
    dir.Write("p.txt", before);
    ProgramResult minimal = RunProgram(diffTool, {"--minimal", "-u", "p.txt", "expected.txt"}, dir.path());
    // Only the counts are compared, since different diffs of the same texts can be equally short.
    // The exit code of diff goes unchecked because it is 1 whenever the files differ.
    EXPECT_EQ(ChangedLines(diff), ChangedLines(minimal.out)) << diff << minimal.out;
  }
}

}  // namespace
}  // namespace korvante::cli
