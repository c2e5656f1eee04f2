// Windows paths: drive letters, shares, both separators.
#include "platform/paths.h"

#include <gtest/gtest.h>

namespace korvante {
namespace {

// One row of the table: a path and what the three functions must make of it. root is a count of
// characters and takes in the separator that ends the root, if there is one.
struct PathCase {
  std::string path;
  std::size_t root;
  std::string folder;
  std::string name;
};

class WindowsPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(WindowsPath, SplitsAtEitherSeparatorBelowItsRoot) {
  const PathCase& c = GetParam();
  EXPECT_EQ(PathRootLength(c.path), c.root) << c.path;
  EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
  EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
}

// The share root "\\server\share\" counts 2 + 6 + 1 + 5 + 1 = 15, and the "\\?\UNC\" form of it 8
// + 13 = 21. A folder that is itself the root keeps its last separator, while a deeper one loses
// it. "C:PGM.NSP" has a root of 2, since it starts from the drive's current folder.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowsPath,
    ::testing::Values(PathCase{"C:\\SRC\\LIB\\PGM.NSP", 3, "C:\\SRC\\LIB", "PGM.NSP"},
                      PathCase{"c:/src/lib/pgm.nsp", 3, "c:/src/lib", "pgm.nsp"},
                      PathCase{"C:\\PGM.NSP", 3, "C:\\", "PGM.NSP"},
                      PathCase{"C:PGM.NSP", 2, "C:", "PGM.NSP"},
                      PathCase{"\\PGM.NSP", 1, "\\", "PGM.NSP"},
                      PathCase{"\\\\server\\share\\LIB\\PGM.NSP", 15, "\\\\server\\share\\LIB", "PGM.NSP"},
                      PathCase{"\\\\server\\share\\PGM.NSP", 15, "\\\\server\\share\\", "PGM.NSP"},
                      PathCase{"\\\\?\\C:\\LIB\\PGM.NSP", 7, "\\\\?\\C:\\LIB", "PGM.NSP"},
                      PathCase{"\\\\?\\UNC\\server\\share\\PGM.NSP", 21, "\\\\?\\UNC\\server\\share\\", "PGM.NSP"},
                      PathCase{"LIB\\SUB/PGM.NSP", 0, "LIB\\SUB", "PGM.NSP"},
                      PathCase{"PGM.NSP", 0, ".", "PGM.NSP"}));

TEST(WindowsPathNames, AreTheNamesBelowTheRootWhicheverSeparatorStandsBetween) {
  // Doubled separators give no empty name between them.
  EXPECT_EQ(PathNames("C:\\SRC/LIB\\\\PGM.NSP"), (std::vector<std::string>{"SRC", "LIB", "PGM.NSP"}));
  EXPECT_EQ(PathNames("\\\\server\\share\\LIB\\PGM.NSP"), (std::vector<std::string>{"LIB", "PGM.NSP"}));
  EXPECT_TRUE(PathNames("C:\\").empty());
}

TEST(WindowsJoinPath, AddsOneSeparatorUnlessTheFolderEndsInOneOrIsABareDrive) {
  // The separator added is a slash even after backslashes; Windows takes either.
  EXPECT_EQ(JoinPath("C:\\SRC", "PGM.NSP"), "C:\\SRC/PGM.NSP");
  EXPECT_EQ(JoinPath("C:\\SRC\\", "PGM.NSP"), "C:\\SRC\\PGM.NSP");
  // A separator here would change the meaning, from the drive's current folder to its root.
  EXPECT_EQ(JoinPath("C:", "PGM.NSP"), "C:PGM.NSP");
  EXPECT_EQ(JoinPath("C:\\", "PGM.NSP"), "C:\\PGM.NSP");
}

}  // namespace
}  // namespace korvante
