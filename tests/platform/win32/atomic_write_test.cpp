// The atomic write on Windows: what it refuses, what it keeps, and what it leaves.
#include "platform/atomic_write.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace korvante {
namespace {

namespace fs = std::filesystem;

// A write durable before it returns, or one of a batch.
enum class Durability { Durable, Deferred };
// The refusal tests loop over both, so a write in a batch must fail with the same text, and at the
// same call, as a durable one.
constexpr Durability kBothDurabilities[] = {Durability::Durable, Durability::Deferred};

// Paths go through FilesystemPath and come back through PathText, so names compare as UTF-8.
// Hidden files are listed too, which lets a leftover temporary file show up.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(FilesystemPath(folder))) names.push_back(PathText(entry.path().filename()));
  return names;
}

// On failure the system returns INVALID_FILE_ATTRIBUTES, which has every bit set, so a test for
// one bit would pass for a missing file. The tests therefore check the folder's names as well.
DWORD AttributesOf(const std::string& path) { return ::GetFileAttributesW(FilesystemPath(path).c_str()); }

// Gives the error text as a value, so that one comparison covers both that the write failed and
// why. The batch is declared outside the try block and outlives the write that may refer to it; a
// durable write gets a null pointer instead.
std::string WriteError(const std::string& path, const std::string& bytes, Durability durability) {
  WriteBatch batch;
  try {
    WriteFileAtomic(path, bytes, durability == Durability::Deferred ? &batch : nullptr);
  } catch (const FileError& error) {
    return error.what();
  }
  return "no error";
}

TEST(WindowsAtomicWrite, AReadOnlyFileIsRefusedAndKeepsItsContentAndAttribute) {
  TempDir dir;
  const std::string path = dir.Write("source.nat", "0100 KEEP\r\n");
  ASSERT_TRUE(::SetFileAttributesW(FilesystemPath(path).c_str(), FILE_ATTRIBUTE_READONLY));
  // The second pass meets the file as the first left it, so a refusal that cleared the attribute
  // would let the next write through and fail here.
  for (Durability durability : kBothDurabilities)
    EXPECT_EQ(WriteError(path, "0100 LOST\r\n", durability), "Cannot create file " + path + ": Permission denied");
  EXPECT_EQ(dir.Read("source.nat"), "0100 KEEP\r\n");
  EXPECT_TRUE(AttributesOf(path) & FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"source.nat"});
  ::SetFileAttributesW(FilesystemPath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Another program holding the file open without letting it be removed: the replacement
// fails, and the old file stays whole with no temporary file beside it.
TEST(WindowsAtomicWrite, AFileHeldOpenIsLeftWholeAndNoTemporaryStays) {
  TempDir dir;
  const std::string path = dir.Write("source.nat", "0100 OLD\r\n");
  // Sharing covers reading only. Without FILE_SHARE_DELETE the system lets nobody rename, replace
  // or delete the file while this handle is open.
  HANDLE held = ::CreateFileW(FilesystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  for (Durability durability : kBothDurabilities)
    EXPECT_EQ(WriteError(path, "0100 NEW\r\n", durability),
              "Cannot create file " + path + ": the file is in use by another program");
  ::CloseHandle(held);
  EXPECT_EQ(dir.Read("source.nat"), "0100 OLD\r\n");
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"source.nat"});
  // The same write succeeds once the handle is closed, so the handle was the only obstacle and the
  // failed attempts left nothing in the way.
  WriteFileAtomic(path, "0100 NEW\r\n");
  EXPECT_EQ(dir.Read("source.nat"), "0100 NEW\r\n");
}

// ReplaceFileW gives the new content the old file's attributes.
TEST(WindowsAtomicWrite, AReplacementKeepsTheFilesAttributes) {
  TempDir dir;
  const std::string path = dir.Write("source.nat", "0100 OLD\r\n");
  ASSERT_TRUE(::SetFileAttributesW(FilesystemPath(path).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  WriteFileAtomic(path, "0100 NEW\r\n");
  EXPECT_EQ(dir.Read("source.nat"), "0100 NEW\r\n");
  // Only the hidden bit is checked: Windows sets the archive bit on newly created files anyway, so
  // that one would prove nothing.
  EXPECT_TRUE(AttributesOf(path) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"source.nat"});
}

TEST(WindowsAtomicWrite, AFolderIsRefusedAndAMissingFolderIsNamed) {
  TempDir dir;
  fs::create_directory(FilesystemPath(dir.PathOf("folder.nat")));
  for (Durability durability : kBothDurabilities) {
    EXPECT_EQ(WriteError(dir.PathOf("folder.nat"), "x", durability),
              "Cannot create file " + dir.PathOf("folder.nat") + ": Is a directory");
    // The message repeats the path as the caller gave it, with its separators unchanged.
    EXPECT_EQ(WriteError(dir.PathOf("missing/x.nat"), "x", durability),
              "Cannot create file " + dir.PathOf("missing/x.nat") + ": No such file or directory");
  }
  // One name left means that the missing folder was not created and that neither refusal left a
  // temporary file.
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"folder.nat"});
}

// Names are UTF-8 in the program and wide characters at the system; backslashes and
// slashes lead to the same file.
TEST(WindowsAtomicWrite, WritesAndReadsANameBeyondAsciiUnderEitherSeparator) {
  TempDir dir;
  // The literal is split because a hex escape takes in every hex digit that follows: "\xbc"
  // directly before "fung" would swallow the f.
  const std::string name = "Pr\xc3\xbc" "fung-\xe6\x97\xa5.nsp";
  std::string backslashed = dir.path() + "\\" + name;
  WriteFileAtomic(backslashed, "0100 NEW\r\n");
  EXPECT_EQ(ReadFileBytes(dir.path() + "/" + name), "0100 NEW\r\n");
  // The wide literal names the file without FilesystemPath or PathText, so two conversion errors
  // that cancel each other out would still be noticed.
  EXPECT_TRUE(fs::exists(fs::path(dir.path()) / fs::path(L"Pr\u00fcfung-\u65e5.nsp")));
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{name});
  EXPECT_EQ(ListDirectoryFiles(dir.path()), std::vector<std::string>{name});
}

TEST(WindowsAtomicWrite, AReplacementOfAFileChangedSinceItWasReadIsRefused) {
  TempDir dir;
  const std::string path = dir.Write("source.nat", "0100 OLD\r\n");
  // ReadFileBytes fills this in along with the content, and ReplaceFileAsRead later compares the
  // file on disk with it. It has to come from the same read as the text being edited.
  FileIdentity asRead;
  ReadFileBytes(path, asRead);
  // 24 bytes in place of 10, so the file differs in size and not merely in its time stamp.
  dir.Write("source.nat", "0100 CHANGED ELSEWHERE\r\n");
  EXPECT_THROW(ReplaceFileAsRead(path, "0100 NEW\r\n", asRead), FileChangedError);
  EXPECT_EQ(dir.Read("source.nat"), "0100 CHANGED ELSEWHERE\r\n");
  FileIdentity now;
  ReadFileBytes(path, now);
  // The identity returned is that of the new content, so a caller can save again without reading
  // the file first. The fresh read below must give the same one.
  const FileIdentity written = ReplaceFileAsRead(path, "0100 NEW\r\n", now);
  EXPECT_EQ(dir.Read("source.nat"), "0100 NEW\r\n");
  FileIdentity again;
  ReadFileBytes(path, again);
  EXPECT_EQ(written, again);
}

TEST(WindowsReadFileBytes, RefusesADeviceWithoutReadingIt) {
  try {
    // Windows opens NUL like a file and reports its end at once, so without a check on the kind of
    // file this would pass for an empty source.
    ReadFileBytes("NUL");
    ADD_FAILURE() << "NUL was read";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot open file NUL: not an ordinary file (a device, FIFO or socket is never read)");
  }
}

}  // namespace
}  // namespace korvante
