/*
 * Checks the folder listing and the identity of files on a real temporary folder. Entries turns
 * what ListFolder returns into name and kind pairs, so one comparison covers names, kinds and
 * order. FileIdOf is tried on different paths to one file, which must agree, and on paths that
 * lead nowhere, which must give nothing.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace korvante {
namespace {

using Listed = std::vector<std::pair<std::string, EntryKind>>;

Listed Entries(const std::string& folder) {
  Listed listed;
  for (const FolderEntry& entry : ListFolder(folder)) listed.emplace_back(entry.name, entry.kind);
  return listed;
}

TEST(ListFolder, GivesEveryEntryButTheDotsInNameOrderWithLinksUnfollowed) {
  TempDir dir;
  dir.Write("b.nat", "0100 END\r\n");
  dir.Write(".hidden", "");
  std::filesystem::create_directory(dir.PathOf("A"));
  std::filesystem::create_symlink(dir.PathOf("b.nat"), dir.PathOf("c-link"));
  std::filesystem::create_directory_symlink(dir.PathOf("A"), dir.PathOf("d-link"));
  // The order fits the byte values: '.' is 0x2E, 'A' 0x41 and 'b' 0x62. A link to a folder is
  // still a Link, so a caller walking down Folder entries does not follow it.
  EXPECT_EQ(Entries(dir.path()), (Listed{{".hidden", EntryKind::File},
                                         {"A", EntryKind::Folder},
                                         {"b.nat", EntryKind::File},
                                         {"c-link", EntryKind::Link},
                                         {"d-link", EntryKind::Link}}));
  EXPECT_TRUE(Entries(dir.PathOf("A")).empty());
  EXPECT_TRUE(Entries(dir.PathOf("missing")).empty());
}

TEST(FileIdOf, IsOneForEveryPathToAFileAndNoneForNothing) {
  TempDir dir;
  const std::string file = dir.Write("x.nat", "");
  std::filesystem::create_symlink(file, dir.PathOf("link"));
  // Stops here if there is no identity, since the comparisons below mean something only against a
  // real one.
  ASSERT_TRUE(FileIdOf(file));
  EXPECT_EQ(FileIdOf(dir.PathOf("link")), FileIdOf(file));
  EXPECT_EQ(FileIdOf(dir.path() + "/./x.nat"), FileIdOf(file));
  EXPECT_NE(FileIdOf(dir.path()), FileIdOf(file));
  EXPECT_FALSE(FileIdOf(dir.PathOf("missing")));
  EXPECT_FALSE(FileIdOf(""));
}

}  // namespace
}  // namespace korvante
