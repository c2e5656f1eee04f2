#include "settings/path_case.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/text.h"
#include "support/temp_dir.h"

namespace korvante {
namespace {

// A folder whose names differ from the upper-cased paths of the settings file.
class PathCaseTest : public ::testing::Test {
 protected:
  PathCaseTest() {
    dir.Write("Templates/Find.tpl", "");
    dir.Write("A.TPL", "");
    dir.Write("a.tpl", "");
    dir.Write("b.tpl", "");
    dir.Write("b.Tpl", "");
    std::filesystem::create_directories(dir.PathOf("X"));  // matches, but leads nowhere
    dir.Write("x/f.tpl", "");
    std::filesystem::create_directories(dir.PathOf("d.tpl"));
  }

  std::string Resolve(const std::string& inside) {
    return ResolvePathIgnoringCase(dir.path() + "/" + inside);
  }

  TempDir dir;
};

TEST_F(PathCaseTest, MatchesEachComponentWithoutRegardToCase) {
  EXPECT_EQ(Resolve("TEMPLATES/FIND.TPL"), dir.PathOf("Templates/Find.tpl"));
  EXPECT_EQ(Resolve("templates/find.TPL"), dir.PathOf("Templates/Find.tpl"));
}

TEST_F(PathCaseTest, ExactSpellingWinsElseTheFirstInNameOrder) {
  EXPECT_EQ(Resolve("A.TPL"), dir.PathOf("A.TPL"));
  EXPECT_EQ(Resolve("a.tpl"), dir.PathOf("a.tpl"));
  EXPECT_EQ(Resolve("B.TPL"), dir.PathOf("b.Tpl"));  // "b.Tpl" sorts before "b.tpl"
}

TEST_F(PathCaseTest, TriesTheNextSpellingWhenOneLeadsNowhere) {
  EXPECT_EQ(Resolve("X/F.TPL"), dir.PathOf("x/f.tpl"));
}

TEST_F(PathCaseTest, NoFileGivesEmpty) {
  EXPECT_EQ(Resolve("MISSING.TPL"), "");
  EXPECT_EQ(Resolve("D.TPL"), "");  // a folder is no template file
  EXPECT_EQ(Resolve("TEMPLATES"), "");
  EXPECT_EQ(Resolve("A.TPL/FIND.TPL"), "");
  EXPECT_EQ(ResolvePathIgnoringCase(""), "");
}

TEST_F(PathCaseTest, ResolvesAWholeUpperCasedAbsolutePath) {
  std::string real = dir.PathOf("Templates/Find.tpl");
  EXPECT_EQ(ResolvePathIgnoringCase(UpperCase(real)), real);
}

TEST_F(PathCaseTest, RelativePathsStartInTheWorkingDirectory) {
  std::string previous = std::filesystem::current_path().string();
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  std::string resolved = ResolvePathIgnoringCase("TEMPLATES/FIND.TPL");
  std::string dotted = ResolvePathIgnoringCase("./TEMPLATES/../TEMPLATES/FIND.TPL");
  ASSERT_EQ(::chdir(previous.c_str()), 0);
  EXPECT_EQ(resolved, "Templates/Find.tpl");
  EXPECT_EQ(dotted, "./Templates/../Templates/Find.tpl");
}

}  // namespace
}  // namespace korvante
