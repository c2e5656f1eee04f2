#include "settings/path_case.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "model/text.h"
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
    std::filesystem::create_directories(dir.PathOf("K.tpl"));  // a folder before the file
    dir.Write("k.TPL", "");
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

TEST_F(PathCaseTest, TakesTheFirstSpellingOfTheRightKind) {
  EXPECT_EQ(Resolve("K.TPL"), dir.PathOf("k.TPL"));
  EXPECT_EQ(Resolve("K.TPL/"), dir.PathOf("k.TPL"));
}

TEST_F(PathCaseTest, NeverGoesBackToTryAnotherSpelling) {
  // "X" is taken as it is spelt; that "x" holds the file is not looked at.
  EXPECT_EQ(Resolve("X/F.TPL"), "");
}

TEST_F(PathCaseTest, NoFileGivesEmpty) {
  EXPECT_EQ(Resolve("MISSING.TPL"), "");
  EXPECT_EQ(Resolve("D.TPL"), "");  // a folder is no template file
  EXPECT_EQ(Resolve("TEMPLATES"), "");
  EXPECT_EQ(Resolve("A.TPL/FIND.TPL"), "");
  EXPECT_EQ(ResolvePathIgnoringCase(""), "");
  EXPECT_EQ(Resolve(std::string("A.TPL\0", 6)), "");  // no file name holds a NUL
}

// To tell why no file was found, the same search takes an entry of any kind at the end.
TEST_F(PathCaseTest, AnEntryOfAnyKindEndsTheSearchThatTellsWhy) {
  std::filesystem::create_symlink("nowhere", dir.PathOf("L.tpl"));
  auto entry = [this](const std::string& inside) { return ResolveEntryIgnoringCase(dir.path() + "/" + inside); };
  EXPECT_EQ(entry("D.TPL"), dir.PathOf("d.tpl"));
  EXPECT_EQ(entry("K.TPL"), dir.PathOf("K.tpl"));  // the folder comes first in name order
  EXPECT_EQ(entry("l.tpl"), dir.PathOf("L.tpl"));  // a link that leads nowhere
  EXPECT_EQ(entry("A.TPL"), dir.PathOf("A.TPL"));
  EXPECT_EQ(entry("MISSING.TPL"), "");
  EXPECT_EQ(entry("D.TPL/X"), "");
  EXPECT_EQ(entry(std::string("D.TPL\0", 6)), "");
}

// Upper-cased whole from a folder of the test's own down. The folders above it are the
// machine's: a sibling that differs only in case (TMP beside tmp) would be found there
// first, so they are given as they are spelt.
TEST_F(PathCaseTest, ResolvesAWholeUpperCasedAbsolutePath) {
  dir.Write("Own/Templates/Find.tpl", "");
  const std::string real = dir.PathOf("Own/Templates/Find.tpl");
  ASSERT_TRUE(real.starts_with('/')) << real;
  EXPECT_EQ(ResolvePathIgnoringCase(dir.path() + "/" + UpperCase("Own/Templates/Find.tpl")), real);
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

// Counts the folders listed while resolving a path.
struct CountingListing {
  std::string Resolve(const std::string& path) {
    return ResolvePathIgnoringCase(path, [this](const std::string& folder) {
      ++listings;
      return ListFolderNames(folder);
    });
  }
  int listings = 0;
};

TEST(PathCaseSearch, APathCutShortByANulIsRefusedWithoutListingAnything) {
  std::string path(1, '\0');
  for (int i = 0; i < 16; ++i) path += "/ETC";
  path += "/NOPE";
  CountingListing search;
  EXPECT_EQ(search.Resolve(path), "");
  EXPECT_EQ(search.listings, 0);
}

// Eighteen levels, each holding a folder "Lv" and a link "lV" to it: every upper-case
// spelling of the path has two matches per level, so a search that went back over them
// would list the tree's folders 2^18 times.
class DeepCaseTree : public ::testing::Test {
 protected:
  static constexpr int kDepth = 18;
  DeepCaseTree() {
    std::string level = dir.path();
    for (int i = 0; i < kDepth; ++i) {
      std::filesystem::create_directory(level + "/Lv");
      std::filesystem::create_directory_symlink("Lv", level + "/lV");
      level += "/Lv";
      upperPath += "LV/";
      firstInNameOrder += "Lv/";
    }
    dir.Write(firstInNameOrder + "Find.tpl", "");
  }

  TempDir dir;
  std::string upperPath = "/";
  std::string firstInNameOrder;
};

TEST_F(DeepCaseTree, ResolvesWithOneListingPerComponent) {
  CountingListing search;
  EXPECT_EQ(search.Resolve(dir.path() + upperPath + "FIND.TPL"),
            dir.PathOf(firstInNameOrder + "Find.tpl"));
  EXPECT_LE(search.listings, kDepth + 1);
}

TEST_F(DeepCaseTree, AMissingFileIsGivenUpAfterOneListingPerComponent) {
  CountingListing search;
  EXPECT_EQ(search.Resolve(dir.path() + upperPath + "NOPE"), "");
  EXPECT_LE(search.listings, kDepth + 1);
}

}  // namespace
}  // namespace korvante
