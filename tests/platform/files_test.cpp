/*
 * Checks reading, listing and atomic replacement of files against real files in a temporary
 * folder. Each test builds its own TempDir, makes the call and then inspects the disk. NamesIn and
 * ModeOf go straight to the system for that, so a leftover temporary file shows up as an extra
 * name and a lost permission as a different mode. Errors are judged by the FileError type and,
 * where the wording matters, by its text.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace korvante {
namespace {

namespace fs = std::filesystem;

// Hidden names are included, unlike in ListDirectoryFiles, so a temporary file starting with a dot
// is caught too. The order is whatever the system gives, so compare only lists of at most one
// name, or sort first.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  // Drops the file type bits and keeps the permissions with setuid, setgid and sticky: a regular
  // file's 0100640 becomes 0640.
  return info.st_mode & 07777;
}

// The plain function pointer accepts only lambdas without captures. An exception other than
// FileError passes through and fails the test.
std::string FileErrorOf(void (*action)(const std::string&), const std::string& path) {
  try {
    action(path);
  } catch (const FileError& error) {
    return error.what();
  }
  return "no error";
}

TEST(ReadFileBytes, ReturnsEveryByteAsStored) {
  TempDir dir;
  // The length is given because the text holds a NUL; without it the string would end after the
  // first 8 bytes.
  const std::string bytes("0100 A\r\n\0\xff\r\xe9\n", 13);
  EXPECT_EQ(ReadFileBytes(dir.Write("source.txt", bytes)), bytes);
  EXPECT_EQ(ReadFileBytes(dir.Write("empty.txt", "")), "");
}

TEST(ReadFileBytes, AMissingFileOrAFolderCannotBeOpened) {
  TempDir dir;
  const std::string missing = dir.PathOf("missing.txt");
  auto read = [](const std::string& path) { ReadFileBytes(path); };
  EXPECT_EQ(FileErrorOf(read, missing), "Cannot open file " + missing);
  EXPECT_EQ(FileErrorOf(read, dir.path()), "Cannot open file " + dir.path());
}

// Files and links to files count; folders, hidden names, FIFOs and links to anything else
// do not.
TEST(ListDirectoryFiles, ListsTheOrdinaryFilesAndLinksToThemInNameOrder) {
  TempDir dir;
  dir.Write("b.nat", "b");
  dir.Write("a.nat", "a");
  dir.Write(".hidden.nat", "h");
  fs::create_directory(dir.PathOf("folder"));
  ASSERT_EQ(::mkfifo(dir.PathOf("fifo").c_str(), 0644), 0);
  // A relative target is resolved from the link's own folder, so this names the a.nat beside it.
  fs::create_symlink("a.nat", dir.PathOf("c-link.nat"));
  fs::create_symlink("folder", dir.PathOf("folder-link"));
  fs::create_symlink("missing.nat", dir.PathOf("dangling.nat"));

  EXPECT_EQ(ListDirectoryFiles(dir.path()), (std::vector<std::string>{"a.nat", "b.nat", "c-link.nat"}));
  EXPECT_TRUE(ListDirectoryFiles(dir.PathOf("missing")).empty());
}

TEST(WriteFileAtomic, ReplacesTheContentKeepingTheModeAndLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string path = dir.Write("source.txt", "old content, longer than the new one\r\n");
  ::chmod(path.c_str(), 0640);

  // The 16 bytes count the final NUL. The old content is longer, so writing over it in place
  // without truncating would leave a visible tail.
  WriteFileAtomic(path, std::string("0100 R1. READ\r\n\0", 16));

  EXPECT_EQ(dir.Read("source.txt"), std::string("0100 R1. READ\r\n\0", 16));
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"source.txt"});
}

TEST(WriteFileAtomic, CreatesAFileThatDidNotExist) {
  TempDir dir;
  WriteFileAtomic(dir.PathOf("new.txt"), "0100 X\r\n");
  EXPECT_EQ(dir.Read("new.txt"), "0100 X\r\n");
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"new.txt"});
}

TEST(WriteFileAtomic, AReadOnlyFileIsNotReplaced) {
  TempDir dir;
  const std::string path = dir.Write("source.txt", "0100 KEEP\r\n");
  ::chmod(path.c_str(), 0444);

  // On POSIX a rename needs write permission on the folder, not on the file it replaces, so the
  // file's own mode has to be looked at for this to fail.
  EXPECT_THROW(WriteFileAtomic(path, "0100 LOST\r\n"), FileError);

  EXPECT_EQ(dir.Read("source.txt"), "0100 KEEP\r\n");
  EXPECT_EQ(ModeOf(path), 0444u);
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"source.txt"});
}

TEST(WriteFileAtomic, AMissingFolderIsAnErrorAndIsNotCreated) {
  TempDir dir;
  const std::string path = dir.PathOf("missing/out.txt");
  try {
    WriteFileAtomic(path, "0100 X\r\n");
    ADD_FAILURE() << "the write succeeded";
  } catch (const FileError& error) {
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the system's reason after it open.
    EXPECT_EQ(std::string(error.what()).rfind("Cannot create file " + path, 0), 0u)
        << error.what();
  }
  EXPECT_FALSE(fs::exists(dir.PathOf("missing")));
  EXPECT_TRUE(NamesIn(dir.path()).empty());
}

// The system refuses the name only when the temporary file is renamed over it.
TEST(WriteFileAtomic, AFailedRenameLeavesNoTemporaryFile) {
  TempDir dir;
  // Common file systems allow 255 bytes in one name.
  const std::string path = dir.PathOf(std::string(300, 'x'));
  EXPECT_THROW(WriteFileAtomic(path, "0100 X\r\n"), FileError);
  EXPECT_TRUE(NamesIn(dir.path()).empty());
}

TEST(WriteFileAtomic, ReplacesTheFileALinkNamesAndKeepsTheLink) {
  TempDir dir;
  std::string real = dir.Write("real.nat", "old");
  fs::create_symlink(real, dir.PathOf("link.nat"));
  // Renaming onto the link's own path would replace the link, so the write has to land on the file
  // it leads to.
  WriteFileAtomic(dir.PathOf("link.nat"), "new");
  EXPECT_TRUE(fs::is_symlink(dir.PathOf("link.nat")));
  EXPECT_EQ(dir.Read("real.nat"), "new");
}

}  // namespace
}  // namespace korvante
