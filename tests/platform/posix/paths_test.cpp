// POSIX paths: "/" alone separates, and a backslash is part of a name.
#include "platform/paths.h"

#include <gtest/gtest.h>

namespace korvante {
namespace {

TEST(PosixPath, SplitsAtSlashesOnly) {
  EXPECT_EQ(PathRootLength("/src/PGM.NSP"), 1u);
  // A drive prefix means nothing here: the whole text is one relative name.
  EXPECT_EQ(PathRootLength("C:\\SRC"), 0u);
  EXPECT_EQ(FolderOf("/src/lib/PGM.NSP"), "/src/lib");
  // The root keeps its slash, since cutting it would leave an empty folder.
  EXPECT_EQ(FolderOf("/PGM.NSP"), "/");
  EXPECT_EQ(FolderOf("PGM.NSP"), ".");
  EXPECT_EQ(FolderOf("a\\b"), ".");
  EXPECT_EQ(FileNameOf("src/a\\b.nsp"), "a\\b.nsp");
  EXPECT_EQ(FileNameOf("src/"), "");
  EXPECT_EQ(PathNames("/src//lib/PGM.NSP"), (std::vector<std::string>{"src", "lib", "PGM.NSP"}));
  EXPECT_EQ(JoinPath("src", "PGM.NSP"), "src/PGM.NSP");
  EXPECT_EQ(JoinPath("src/", "PGM.NSP"), "src/PGM.NSP");
  // A slash after an empty folder would turn the relative name into "/PGM.NSP", a path from the
  // root.
  EXPECT_EQ(JoinPath("", "PGM.NSP"), "PGM.NSP");
}

}  // namespace
}  // namespace korvante
