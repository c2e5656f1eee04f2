// Replacing a file under faults: owners, links, odd targets, a full disk. In every case
// the old file is intact or wholly replaced, nothing temporary is left, and the error
// names the file.
#include "platform/atomic_write.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/file_attributes.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"

namespace korvante {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct stat StatOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info;
}

// A write durable before it returns, or one of a batch, which tries its name as a new file
// first and, when it is taken, replaces it by the same rules; the tests of a replacement
// run both.
enum class Durability { Durable, Deferred };
constexpr Durability kBothDurabilities[] = {Durability::Durable, Durability::Deferred};

FileIdentity Write(const std::string& path, std::string_view bytes, Durability durability) {
  if (durability == Durability::Durable) return WriteFileAtomic(path, bytes);
  WriteBatch batch;
  return WriteFileAtomic(path, bytes, &batch);
}

FileIdentity ReplaceAsRead(const std::string& path, std::string_view bytes, const FileIdentity& asRead,
                           Durability durability) {
  if (durability == Durability::Durable) return ReplaceFileAsRead(path, bytes, asRead);
  WriteBatch batch;
  return ReplaceFileAsRead(path, bytes, asRead, &batch);
}

// The message of the FileError the write raised, or "no error".
std::string WriteError(const std::string& path, std::string_view bytes,
                       Durability durability = Durability::Durable) {
  try {
    Write(path, bytes, durability);
  } catch (const FileError& error) {
    return error.what();
  }
  return "no error";
}

void ExpectRefusalNaming(const std::string& message, const std::string& path, const std::string& reason) {
  EXPECT_EQ(message.rfind("Cannot create file " + path + ": ", 0), 0u) << message;
  EXPECT_NE(message.find(reason), std::string::npos) << message;
}

// Writes "new" to name in folder in a child process running as nobody:nogroup, member of
// groups; the message of the FileError the write raised there, or "no error". The child
// enters the folder before it gives up root, so the folders above it need not be open to
// nobody (a private TMPDIR).
std::string WriteAsNobody(const std::string& folder, const std::string& name, const std::vector<gid_t>& groups) {
  int pipe[2];
  if (::pipe(pipe) != 0) return "no pipe";
  pid_t child = ::fork();
  if (child < 0) return "no child";
  if (child == 0) {
    ::close(pipe[0]);
    std::string message = "cannot become nobody";
    if (::chdir(folder.c_str()) == 0 && ::setgroups(groups.size(), groups.data()) == 0 &&
        ::setgid(kNogroup) == 0 && ::setuid(kNobody) == 0)
      message = WriteError(name, "new");
    (void)!::write(pipe[1], message.data(), message.size());
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string message;
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) message.append(buffer, got);
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return message;
}

class OwnerKept : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another owner needs root";
  }
  TempDir dir;
};

TEST_F(OwnerKept, TheReplacementKeepsOwnerGroupAndMode) {
  for (Durability durability : kBothDurabilities) {
    for (mode_t mode : {0640u, 04755u, 02770u, 01644u}) {
      const std::string path = dir.Write("source.nat", "0100 OLD\r\n");
      ASSERT_EQ(::chown(path.c_str(), kNobody, kNogroup), 0);
      ASSERT_EQ(::chmod(path.c_str(), mode), 0);

      Write(path, "0100 NEW\r\n", durability);

      struct stat info = StatOf(path);
      EXPECT_EQ(info.st_uid, kNobody);
      EXPECT_EQ(info.st_gid, kNogroup);
      EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
      EXPECT_EQ(dir.Read("source.nat"), "0100 NEW\r\n");
      EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"source.nat"});
    }
  }
}

// A user who may write a root-owned file, but cannot give the new one root as owner,
// must not end up with a set-user-ID file of his own.
TEST_F(OwnerKept, SetIdBitsAreDroppedWhereTheOwnerCouldNotBeKept) {
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const std::string path = dir.Write("tool", "old");
  ASSERT_EQ(::chmod(path.c_str(), 06777), 0);

  ASSERT_EQ(WriteAsNobody(dir.path(), "tool", {}), "no error");

  struct stat info = StatOf(path);
  EXPECT_EQ(info.st_uid, kNobody);
  EXPECT_EQ(info.st_mode & 07777, 0777u);
  EXPECT_EQ(dir.Read("tool"), "new");
}

// A user who cannot give the file back to its owner still keeps it in its group when he
// is a member, so that the group does not lose its access.
TEST_F(OwnerKept, TheGroupIsKeptWhereOnlyTheOwnerCouldNotBe) {
  constexpr gid_t kUsers = 100;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const std::string path = dir.Write("shared.nat", "old");
  ASSERT_EQ(::chown(path.c_str(), 0, kUsers), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0664), 0);

  ASSERT_EQ(WriteAsNobody(dir.path(), "shared.nat", {kUsers}), "no error");

  struct stat info = StatOf(path);
  EXPECT_EQ(info.st_uid, kNobody);
  EXPECT_EQ(info.st_gid, kUsers);
  EXPECT_EQ(info.st_mode & 07777, 0664u);
  EXPECT_EQ(dir.Read("shared.nat"), "new");
}

// Where the writer may not set an attribute of the old file on the new one, the old file
// stays: a replacement never silently loses what the attribute held.
TEST_F(OwnerKept, AnAttributeTheWriterMayNotSetLeavesTheFileAsItWas) {
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const std::string path = dir.Write("shared.nat", "old");
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  if (::setxattr(path.c_str(), "security.korvante", "label", 5, 0) != 0)
    GTEST_SKIP() << "this file system keeps no security attributes";
  ASSERT_EQ(::setxattr(path.c_str(), "user.x", "1", 1, 0), 0);
  const auto attributes = AttributesOf(path);

  ExpectRefusalNaming(WriteAsNobody(dir.path(), "shared.nat", {}), "shared.nat",
                      "its extended attribute security.korvante cannot be kept: Operation not permitted");

  EXPECT_EQ(dir.Read("shared.nat"), "old");
  EXPECT_EQ(AttributesOf(path), attributes);
  EXPECT_EQ(StatOf(path).st_uid, 0u);
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"shared.nat"});
}

// The ways a file is replaced: a durable or a deferred write (-o, Save As), and the
// replacement of a file as it was read, durable (Save) or deferred (-i).
enum class Replacement { Durable, Deferred, AsRead, AsReadDeferred };

void Replace(const std::string& path, std::string_view bytes, Replacement how) {
  if (how == Replacement::AsRead || how == Replacement::AsReadDeferred) {
    FileIdentity asRead;
    ReadFileBytes(path, asRead);
    ReplaceAsRead(path, bytes, asRead, how == Replacement::AsRead ? Durability::Durable : Durability::Deferred);
    return;
  }
  Write(path, bytes, how == Replacement::Durable ? Durability::Durable : Durability::Deferred);
}

class AttributesKept : public ::testing::TestWithParam<Replacement> {
 protected:
  TempDir dir;
};

TEST_P(AttributesKept, TheReplacementCarriesTheAccessAclAndEveryAttribute) {
  const std::string path = dir.Write("source.nat", "0100 OLD\r\n");
  if (std::string problem = GiveSharedAclAndAttributes(path); !problem.empty()) GTEST_SKIP() << problem;
  const auto attributes = AttributesOf(path);
  ASSERT_EQ(attributes.at("user.big").size(), 3000u);
  ASSERT_EQ(StatOf(path).st_mode & 07777, 0660u);  // the group bits show the mask

  Replace(path, "0100 NEW\r\n", GetParam());

  EXPECT_EQ(dir.Read("source.nat"), "0100 NEW\r\n");
  EXPECT_EQ(AttributesOf(path), attributes);
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0660u);
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"source.nat"});
}

// A folder's default ACL is for new files. A file without an ACL of its own is replaced
// by one without: the named users of the default would otherwise gain access to it.
TEST_P(AttributesKept, AFolderDefaultAclGivesTheReplacementNoAccessTheFileHadNot) {
  const std::string folder = dir.PathOf("shared");
  fs::create_directory(folder);
  const std::string defaultAcl = AclValue({{AclEntry::Owner, 7},
                                           {AclEntry::User, 7, kNobody},
                                           {AclEntry::OwningGroup, 5},
                                           {AclEntry::Mask, 7},
                                           {AclEntry::Other, 0}});
  if (::setxattr(folder.c_str(), "system.posix_acl_default", defaultAcl.data(), defaultAcl.size(), 0) != 0)
    GTEST_SKIP() << "this file system keeps no ACLs";
  const std::string path = dir.Write("shared/source.nat", "0100 OLD\r\n");
  ASSERT_EQ(::removexattr(path.c_str(), "system.posix_acl_access"), 0);  // the one it was given
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const auto attributes = AttributesOf(path);

  Replace(path, "0100 NEW\r\n", GetParam());

  EXPECT_EQ(dir.Read("shared/source.nat"), "0100 NEW\r\n");
  EXPECT_EQ(AttributesOf(path), attributes);
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0640u);
}

std::string NameOf(Replacement how) {
  switch (how) {
    case Replacement::Durable: return "Durable";
    case Replacement::Deferred: return "Deferred";
    case Replacement::AsRead: return "AsRead";
    case Replacement::AsReadDeferred: return "AsReadDeferred";
  }
  return "";
}
void PrintTo(Replacement how, std::ostream* out) { *out << NameOf(how); }

INSTANTIATE_TEST_SUITE_P(EachReplacement, AttributesKept,
                         ::testing::Values(Replacement::Durable, Replacement::Deferred, Replacement::AsRead,
                                           Replacement::AsReadDeferred),
                         [](const auto& info) { return NameOf(info.param); });

// Waits until a change made now gets a later change time than path's: a change within
// one tick of the file system's clock shows in none of its time stamps.
void LetTheClockTick(const std::string& path) {
  const timespec then = StatOf(path).st_ctim;
  const std::string probe = path + ".probe";
  for (;;) {
    std::ofstream(probe) << "x";
    const timespec now = StatOf(probe).st_ctim;
    if (now.tv_sec != then.tv_sec || now.tv_nsec != then.tv_nsec) break;
  }
  fs::remove(probe);
}

// What another program does to a file between its read and its replacement.
struct Change {
  const char* name;
  std::function<void(const std::string& path)> make;
  const char* textAfter;  // nullptr: no file left
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

const Change kChanges[] = {
    {"Extended", [](const std::string& path) { std::ofstream(path, std::ios::app) << "0200 MORE\r\n"; },
     "0100 OLD\r\n0200 MORE\r\n"},
    {"RewrittenWithItsSizeAndTime",
     [](const std::string& path) {
       const timespec times[2] = {StatOf(path).st_atim, StatOf(path).st_mtim};
       LetTheClockTick(path);
       std::ofstream(path) << "0100 ODD\r\n";
       ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
     },
     "0100 ODD\r\n"},
    {"ReplacedByAnotherFile",
     [](const std::string& path) {
       std::ofstream(path + ".other") << "0100 EDITED\r\n";
       fs::rename(path + ".other", path);
     },
     "0100 EDITED\r\n"},
    {"Removed", [](const std::string& path) { fs::remove(path); }, nullptr},
};

class ChangedSinceRead : public ::testing::TestWithParam<Change> {};

TEST_P(ChangedSinceRead, IsLeftAsTheOtherProgramLeftIt) {
  for (Durability durability : kBothDurabilities) {
    SCOPED_TRACE(durability == Durability::Durable ? "durable" : "deferred");
    TempDir dir;
    const std::string path = dir.Write("source.nat", "0100 OLD\r\n");
    FileIdentity asRead;
    ASSERT_EQ(ReadFileBytes(path, asRead), "0100 OLD\r\n");
    GetParam().make(path);

    try {
      ReplaceAsRead(path, "0100 NEW\r\n", asRead, durability);
      ADD_FAILURE() << "replaced";
    } catch (const FileChangedError& error) {
      ExpectRefusalNaming(error.what(), path, "changed since it was read");
    }

    const char* textAfter = GetParam().textAfter;
    if (textAfter) {
      EXPECT_EQ(dir.Read("source.nat"), textAfter);
    }
    EXPECT_EQ(NamesIn(dir.path()), textAfter ? std::vector<std::string>{"source.nat"} : std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedSinceRead, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// A save after a save checks against the file the first one wrote.
TEST(ReplaceFileAsRead, TheIdentityGivenBackIsThatOfTheFileWritten) {
  TempDir dir;
  const std::string path = dir.Write("source.nat", "0100 OLD\r\n");
  FileIdentity asRead;
  ReadFileBytes(path, asRead);
  const FileIdentity first = ReplaceFileAsRead(path, "0100 FIRST\r\n", asRead);
  const FileIdentity second = ReplaceFileAsRead(path, "0100 SECOND\r\n", first);
  EXPECT_EQ(dir.Read("source.nat"), "0100 SECOND\r\n");
  EXPECT_NE(first, second);
  const FileIdentity third = WriteFileAtomic(path, "0100 THIRD\r\n");
  EXPECT_THROW(ReplaceFileAsRead(path, "0100 LOST\r\n", second), FileChangedError);
  EXPECT_NO_THROW(ReplaceFileAsRead(path, "0100 FOURTH\r\n", third));
  EXPECT_EQ(dir.Read("source.nat"), "0100 FOURTH\r\n");
}

// Reached by its own name or through a symbolic link, the file's links are counted.
TEST(WriteFileAtomicLinks, AFileWithASecondHardLinkIsRefusedAndBothNamesKeepTheirText) {
  TempDir dir;
  const std::string path = dir.Write("source.nat", "0100 OLD\r\n");
  fs::create_hard_link(path, dir.PathOf("other-name.nat"));
  fs::create_symlink("source.nat", dir.PathOf("link.nat"));

  for (Durability durability : kBothDurabilities)
    for (const std::string& name : {path, dir.PathOf("link.nat")})
      ExpectRefusalNaming(WriteError(name, "0100 NEW\r\n", durability), name, "2 hard links");

  EXPECT_EQ(dir.Read("source.nat"), "0100 OLD\r\n");
  EXPECT_EQ(dir.Read("other-name.nat"), "0100 OLD\r\n");
  EXPECT_EQ(StatOf(path).st_nlink, 2u);
  EXPECT_EQ(fs::read_symlink(dir.PathOf("link.nat")), "source.nat");
  EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"link.nat", "other-name.nat", "source.nat"}));
}

TEST(WriteFileAtomicLinks, ADanglingLinkWritesTheFileItNamesAndStaysALink) {
  TempDir dir;
  fs::create_directory(dir.PathOf("real"));
  fs::create_symlink("real/result.nat", dir.PathOf("relative.nat"));
  fs::create_symlink(dir.PathOf("relative.nat"), dir.PathOf("chain.nat"));

  // The second write, deferred, finds the file the first one made at the link's end.
  for (Durability durability : kBothDurabilities) {
    const std::string text = durability == Durability::Durable ? "0100 X\r\n" : "0100 Y\r\n";
    Write(dir.PathOf("chain.nat"), text, durability);

    EXPECT_TRUE(fs::is_symlink(dir.PathOf("chain.nat")));
    EXPECT_TRUE(fs::is_symlink(dir.PathOf("relative.nat")));
    EXPECT_EQ(dir.Read("real/result.nat"), text);
    EXPECT_EQ(NamesIn(dir.PathOf("real")), std::vector<std::string>{"result.nat"});
  }
}

TEST(WriteFileAtomicLinks, ALinkLoopIsRefusedAndLeftAsItWas) {
  TempDir dir;
  fs::create_symlink("b", dir.PathOf("a"));
  fs::create_symlink("a", dir.PathOf("b"));
  fs::create_symlink("self", dir.PathOf("self"));

  for (Durability durability : kBothDurabilities)
    for (const char* name : {"a", "self"})
      ExpectRefusalNaming(WriteError(dir.PathOf(name), "0100 X\r\n", durability), dir.PathOf(name), "loop");
  EXPECT_EQ(fs::read_symlink(dir.PathOf("a")), "b");
  EXPECT_EQ(fs::read_symlink(dir.PathOf("self")), "self");
  EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"a", "b", "self"}));
}

TEST(WriteFileAtomicTargets, AFolderOrAFifoIsRefusedAndLeftAsItWas) {
  TempDir dir;
  fs::create_directory(dir.PathOf("folder"));
  ASSERT_EQ(::mkfifo(dir.PathOf("fifo").c_str(), 0644), 0);

  for (Durability durability : kBothDurabilities) {
    ExpectRefusalNaming(WriteError(dir.PathOf("folder"), "x", durability), dir.PathOf("folder"), "Is a directory");
    ExpectRefusalNaming(WriteError(dir.PathOf("fifo"), "x", durability), dir.PathOf("fifo"), "not an ordinary file");
  }
  EXPECT_TRUE(fs::is_directory(dir.PathOf("folder")));
  EXPECT_TRUE(fs::is_fifo(dir.PathOf("fifo")));
  EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"fifo", "folder"}));
}

TEST(WriteFileAtomicTargets, AFolderThatVanishedIsAnErrorNamingTheFile) {
  TempDir dir;
  const std::string path = dir.Write("out/result.nat", "0100 OLD\r\n");
  fs::remove_all(dir.PathOf("out"));
  ExpectRefusalNaming(WriteError(path, "0100 NEW\r\n"), path, "No such file or directory");
  EXPECT_TRUE(NamesIn(dir.path()).empty());
}

TEST(WriteFileAtomicTargets, ADeferredWriteIsInPlaceAtOnceAndSyncedWithItsFileSystem) {
  TempDir dir;
  const std::string path = dir.Write("result.nat", "old");
  Write(path, "new", Durability::Deferred);
  EXPECT_EQ(dir.Read("result.nat"), "new");
  EXPECT_NO_THROW(SyncFileSystem(dir.path()));
  EXPECT_THROW(SyncFileSystem(dir.PathOf("missing")), FileError);
}

std::size_t OpenDescriptors() {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// The files a batch replaces are let go of by the time it ends, and it never holds more
// than an eighth of the descriptors the process may have open, so that its writes have
// the rest.
TEST(WriteBatch, LetsGoOfEveryFileItReplacedAndHoldsFewAtATime) {
  TempDir dir;
  constexpr int kFiles = 300;
  for (int i = 0; i < kFiles; ++i) dir.Write("f" + std::to_string(i), std::string(4096, 'o'));
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit lower{64, saved.rlim_max};
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lower), 0);
  const std::size_t before = OpenDescriptors();
  std::size_t most = before;
  {
    WriteBatch batch;
    for (int round = 0; round < 2; ++round)
      for (int i = 0; i < kFiles; ++i) {
        WriteFileAtomic(dir.PathOf("f" + std::to_string(i)), std::string(4096, 'n'), &batch);
        most = std::max(most, OpenDescriptors());
      }
  }
  const std::size_t after = OpenDescriptors();
  ::setrlimit(RLIMIT_NOFILE, &saved);

  EXPECT_EQ(after, before);
  EXPECT_LE(most, before + 64 / 8);
  for (int i = 0; i < kFiles; i += 37) EXPECT_EQ(dir.Read("f" + std::to_string(i)), std::string(4096, 'n'));
  EXPECT_EQ(NamesIn(dir.path()).size(), static_cast<std::size_t>(kFiles));
}

// A begun replacement leaves the old file as it is until it is placed, looks at the file
// read only then, and one dropped unplaced leaves the old file and nothing else.
TEST(BegunWrite, ReplacesOnlyWhenPlacedAndLeavesNothingWhenDropped) {
  TempDir dir;
  const std::string placed = dir.Write("placed.nat", "0100 OLD\r\n");
  const std::string dropped = dir.Write("dropped.nat", "0100 OLD\r\n");
  const std::string changed = dir.Write("changed.nat", "0100 OLD\r\n");
  FileIdentity placedAsRead, changedAsRead;
  ReadFileBytes(placed, placedAsRead);
  ReadFileBytes(changed, changedAsRead);
  WriteBatch batch;
  {
    BegunWrite replacing = BeginWrite(placed, "0100 NEW\r\n", batch, &placedAsRead);
    BegunWrite abandoned = BeginWrite(dropped, "0100 NEW\r\n", batch);
    BegunWrite overChange = BeginWrite(changed, "0100 NEW\r\n", batch, &changedAsRead);
    EXPECT_EQ(dir.Read("placed.nat"), "0100 OLD\r\n");
    EXPECT_EQ(dir.Read("dropped.nat"), "0100 OLD\r\n");
    std::ofstream(changed, std::ios::app) << "0200 ADDED\r\n";

    const FileIdentity identity = replacing.Place();
    EXPECT_EQ(dir.Read("placed.nat"), "0100 NEW\r\n");
    FileIdentity now;
    ReadFileBytes(placed, now);
    EXPECT_EQ(identity.inode, now.inode);
    EXPECT_THROW(overChange.Place(), FileChangedError);
  }
  EXPECT_EQ(dir.Read("dropped.nat"), "0100 OLD\r\n");
  EXPECT_EQ(dir.Read("changed.nat"), "0100 OLD\r\n0200 ADDED\r\n");
  EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"changed.nat", "dropped.nat", "placed.nat"}));
}

// A deferred write links a new name without looking it up; whatever already stands at the
// name is treated as a durable write treats it.
TEST(WriteFileAtomicTargets, ADeferredWriteTreatsWhatStandsAtTheNameAsADurableOneDoes) {
  for (Durability durability : {Durability::Durable, Durability::Deferred}) {
    SCOPED_TRACE(durability == Durability::Durable ? "durable" : "deferred");
    TempDir dir;
    const std::string kept = dir.Write("kept.nat", "old");
    ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
    const std::string linked = dir.Write("linked.nat", "old");
    fs::create_hard_link(linked, dir.PathOf("second-name.nat"));
    fs::create_directory(dir.PathOf("folder.nat"));
    fs::create_directory(dir.PathOf("real"));
    fs::create_symlink("real/result.nat", dir.PathOf("dangling.nat"));
    auto write = [durability](const std::string& path) {
      try {
        Write(path, "new", durability);
      } catch (const FileError& error) {
        return std::string(error.what());
      }
      return std::string("no error");
    };

    EXPECT_EQ(write(dir.PathOf("fresh.nat")), "no error");
    EXPECT_EQ(write(kept), "no error");
    ExpectRefusalNaming(write(linked), linked, "2 hard links");
    ExpectRefusalNaming(write(dir.PathOf("folder.nat")), dir.PathOf("folder.nat"), "Is a directory");
    EXPECT_EQ(write(dir.PathOf("dangling.nat")), "no error");
    ExpectRefusalNaming(write(dir.PathOf("no-folder/x.nat")), dir.PathOf("no-folder/x.nat"),
                        "No such file or directory");

    const mode_t umask = ::umask(0);
    ::umask(umask);
    EXPECT_EQ(dir.Read("fresh.nat"), "new");
    EXPECT_EQ(StatOf(dir.PathOf("fresh.nat")).st_mode & 07777, 0666 & ~umask);
    EXPECT_EQ(dir.Read("kept.nat"), "new");
    EXPECT_EQ(StatOf(kept).st_mode & 07777, 0640u);
    EXPECT_EQ(dir.Read("linked.nat"), "old");
    EXPECT_TRUE(fs::is_directory(dir.PathOf("folder.nat")));
    EXPECT_TRUE(fs::is_symlink(dir.PathOf("dangling.nat")));
    EXPECT_EQ(dir.Read("real/result.nat"), "new");
    EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"dangling.nat", "folder.nat", "fresh.nat",
                                                              "kept.nat", "linked.nat", "real",
                                                              "second-name.nat"}));
  }
}

// A disk that fills up part way through the new content: the old file stays whole.
TEST(WriteFileAtomicFullDisk, AWriteFailingPartWayLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  const std::string path = dir.Write("source.nat", "0100 OLD\r\n");
  const std::string fresh = dir.PathOf("fresh.nat");
  std::string error, freshError;
  {
    FileSizeLimit limit(4096);
    error = WriteError(path, std::string(10000, 'x'));
    freshError = WriteError(fresh, std::string(10000, 'x'));
  }
  ExpectRefusalNaming(error, path, "File too large");
  ExpectRefusalNaming(freshError, fresh, "File too large");
  EXPECT_EQ(dir.Read("source.nat"), "0100 OLD\r\n");
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"source.nat"});
}

TEST(WriteFileAtomicFullDisk, ARealFileSystemRunningOutOfSpace) {
  TempDir dir;
  SmallFileSystem small(dir.path(), 64 * 1024);
  if (!small.mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root and a system that allows it";
  const std::string old(40 * 1024, 'o');
  const std::string path = dir.Write("source.nat", old);
  ExpectRefusalNaming(WriteError(path, std::string(40 * 1024, 'n')), path, "No space left on device");
  EXPECT_EQ(dir.Read("source.nat"), old);
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"source.nat"});
}

TEST(ReadFileBytesRefuses, DevicesAndFifosWithoutOpeningThem) {
  TempDir dir;
  const std::string fifo = dir.PathOf("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);  // opening it for reading would wait for a writer
  for (const std::string& path : {fifo, std::string("/dev/zero"), std::string("/dev/null")}) {
    try {
      ReadFileBytes(path);
      ADD_FAILURE() << path << " was read";
    } catch (const FileError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot open file " + path +
                                               ": not an ordinary file (a device, FIFO or socket is never read)");
    }
  }
}

TEST(ReadFileBytesRefuses, AFileLargerThanAnyNaturalSourceBeforeReadingIt) {
  TempDir dir;
  const std::string path = dir.Write("huge.nat", "");
  fs::resize_file(path, std::uintmax_t{100} << 30);  // 100 GB, sparse
  try {
    ReadFileBytes(path);
    ADD_FAILURE() << "the file was read";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), path + ": too large to be a Natural source");
  }
  fs::resize_file(path, kLargestReadableFile);
  EXPECT_EQ(ReadFileBytes(path).size(), kLargestReadableFile);
}

}  // namespace
}  // namespace korvante
