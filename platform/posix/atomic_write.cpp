// Atomic replacement over POSIX calls: a temporary file in the target's folder, linked
// or renamed into place once it holds the whole content.
#include "platform/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

#include "platform/file_refusals.h"
#include "platform/files.h"
#include "platform/posix/extended_attributes.h"
#include "platform/posix/file_descriptor.h"
#include "platform/posix/stat_identity.h"
#include "platform/stop_signals.h"

namespace korvante {

namespace {

// The system follows at most 40 links in a path; a longer chain is taken for a loop.
constexpr int kMostLinksFollowed = 40;

using korvante::FailCreate;
[[noreturn]] void FailCreate(const std::string& path, int error) { FailCreate(path, std::strerror(error)); }

std::string LinkText(const std::string& link, const std::string& path) {
  std::vector<char> buffer(256);
  for (;;) {
    ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (length < 0) FailCreate(path, errno);
    if (static_cast<std::size_t>(length) < buffer.size()) return {buffer.data(), static_cast<std::size_t>(length)};
    buffer.resize(buffer.size() * 2);
  }
}

// The file a write to path goes to: symbolic links at the end of path are followed one
// by one, so that a link naming a file not there yet writes that file and the link stays.
std::string WriteTarget(const std::string& path) {
  std::string current = path;
  for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::string text = LinkText(current, path);
    current = text.starts_with('/') ? text : JoinPath(FolderOf(current), text);
  }
  FailCreate(path, "its symbolic links form a loop");
}

// A file that has no write permission is not replaced, even by a user (such as root)
// whom the system would let rename over it. Replacing a file with a second name would
// leave that name holding the old text, so such a file is refused too.
void RefuseUnsafeReplacement(const std::string& path, const std::string& target,
                             const struct stat& existing) {
  if (S_ISDIR(existing.st_mode)) FailCreate(path, EISDIR);
  if (!S_ISREG(existing.st_mode)) FailCreate(path, "not an ordinary file");
  if (::access(target.c_str(), W_OK) != 0 || (existing.st_mode & 0222) == 0) FailCreate(path, EACCES);
  if (existing.st_nlink > 1)
    FailCreate(path, HardLinksReason(existing.st_nlink));
}

// The new file takes the old one's owner, group and permission bits. A user who may not
// give the file its old owner (a refusal of permission, EPERM) may still give it its old
// group, which keeps the group's access; any other failure fails the write. The
// set-user-ID and set-group-ID bits are carried over only when owner and group could both
// be kept.
void KeepOwnerAndMode(int fd, const struct stat& old, const std::string& path) {
  bool ownerKept = ::fchown(fd, old.st_uid, old.st_gid) == 0;
  if (!ownerKept) {
    if (errno != EPERM) FailCreate(path, std::string("its owner cannot be kept: ") + std::strerror(errno));
    if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0 && errno != EPERM)  // refused unless a member
      FailCreate(path, std::string("its group cannot be kept: ") + std::strerror(errno));
    struct stat now {};
    if (::fstat(fd, &now) != 0) FailCreate(path, errno);
    ownerKept = now.st_uid == old.st_uid && now.st_gid == old.st_gid;
  }
  mode_t mode = old.st_mode & 07777;
  if (!ownerKept) mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
  if (::fchmod(fd, mode) != 0) FailCreate(path, errno);
}

// Owner and mode, then the ACL and the other attributes, which a change of mode would
// rewrite. All after the content: a write clears set-user-ID and file capabilities.
void KeepWhatTheOldFileHad(int fd, const std::string& target, const struct stat& old, const std::string& path) {
  KeepOwnerAndMode(fd, old, path);
  std::string problem = CopyExtendedAttributes(target, fd);
  if (!problem.empty()) FailCreate(path, problem);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Gives the unnamed file fd the name name; false (errno set, EEXIST when the name is
// taken) when it could not. linkat with AT_EMPTY_PATH needs a privilege that /proc's view
// of the descriptor does not.
bool LinkUnnamed(int fd, const std::string& name) {
  if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
  if (errno == EEXIST) return false;
  std::string self = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Closing a file is where NFS and FUSE report what they could not write back. A copy of
// the descriptor is closed, which runs the same flush, while the file stays open to be
// linked into place; false (errno set) when it failed.
bool ClosesCleanly(int fd) {
  int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  return copy >= 0 && ::close(copy) == 0;
}

// The identity of the file open as fd.
FileIdentity IdentityOf(int fd) {
  struct stat info {};
  ::fstat(fd, &info);  // cannot fail on an open descriptor
  return IdentityOfStat(info);
}

// A deferred write starts the file's writeback at once, so that the flush at the end of a
// batch finds little left to write.
void StartWriteback(int fd) { (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE); }

// What trying a deferred write's path as a new name came to.
struct NewFileAttempt {
  bool placed = false;
  FileDescriptor written{-1};  // the written unnamed file, when the name was taken already
  FileIdentity identity;       // of the file placed
};

// Writes bytes as a new file at path straight away: an unnamed file in path's folder,
// linked under path. The name is not looked up first: each look-up of a name the folder
// does not have yet waits on the folder's lock, which every writer into the folder takes
// to link its file. When path exists (a file, a link, a folder) the careful path decides
// what becomes of it and may use the file written; when anything else went wrong it
// starts again and reports it.
NewFileAttempt WriteNewFile(const std::string& path, std::string_view bytes) {
  FileDescriptor fd(::open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (fd.get() < 0 || !WriteAll(fd.get(), bytes) || StopSignal() != 0) return {};
  StartWriteback(fd.get());
  if (!ClosesCleanly(fd.get())) return {};
  if (LinkUnnamed(fd.get(), path)) return {true, FileDescriptor(-1), IdentityOf(fd.get())};
  if (errno != EEXIST) return {};
  return {false, std::move(fd), {}};
}

// A hidden name in folder that nothing uses yet, for the one instant a file needs a name
// of its own before it is renamed into place.
std::string HiddenName(const std::string& folder) {
  thread_local std::mt19937_64 random{std::random_device{}()};
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = folder + "/.korvante-";
  for (int i = 0; i < 12; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

// The new content before it takes the target's place. Where the file system allows, it
// has no name at all (O_TMPFILE), so even a killed process leaves nothing behind;
// elsewhere it has a hidden name, removed again unless the file was put in place.
class TemporaryFile {
 public:
  // An unnamed file in folder, written already.
  TemporaryFile(const std::string& folder, FileDescriptor unnamed) : folder_(folder), fd_(std::move(unnamed)) {}
  TemporaryFile(const std::string& folder, mode_t mode, const std::string& path) : folder_(folder) {
    fd_ = FileDescriptor(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (fd_.get() >= 0) return;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) FailCreate(path, errno);
    for (int attempt = 0; fd_.get() < 0; ++attempt) {
      name_ = HiddenName(folder);
      fd_ = FileDescriptor(::open(name_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode));
      if (fd_.get() < 0 && (errno != EEXIST || attempt == 100)) {
        name_.clear();
        FailCreate(path, errno);
      }
    }
  }
  ~TemporaryFile() {
    if (!name_.empty()) ::unlink(name_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_.get(); }

  // Puts the file in target's place; false (errno set) when it could not.
  bool MoveTo(const std::string& target, bool replacing) {
    if (name_.empty()) {
      if (!replacing && LinkUnnamedAs(target)) return true;
      if (!replacing && errno != EEXIST) return false;
      if (!LinkUnnamedUnderHiddenName()) return false;
    }
    if (::rename(name_.c_str(), target.c_str()) != 0) return false;
    name_.clear();
    return true;
  }

 private:
  bool LinkUnnamedAs(const std::string& name) { return LinkUnnamed(fd_.get(), name); }

  bool LinkUnnamedUnderHiddenName() {
    for (int attempt = 0; attempt <= 100; ++attempt) {
      std::string name = HiddenName(folder_);
      if (LinkUnnamedAs(name)) {
        name_ = name;
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }

  std::string folder_;
  FileDescriptor fd_;
  std::string name_;  // "" while the file has no name, and once it is in place
};

// A rename is durable once the folder that holds the name is flushed. File systems that
// cannot flush a folder say EINVAL; their renames are as durable as they get.
bool SyncFolder(const std::string& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.get() >= 0 && (::fsync(fd.get()) == 0 || errno == EINVAL);
}

// The file at target is still the one read as asRead.
bool StillAsRead(const std::string& target, const FileIdentity& asRead) {
  struct stat now {};
  return ::stat(target.c_str(), &now) == 0 && IdentityOfStat(now) == asRead;
}

// The write of WriteFileAtomic, and of ReplaceFileAsRead when asRead is given.
FileIdentity Write(const std::string& path, std::string_view bytes, Durability durability,
                   const FileIdentity* asRead) {
  if (path.empty()) FailCreate(path, ENOENT);
  // A batch mostly writes names that are new. A durable write needs its flush after the
  // owner and mode are known, so it looks first.
  const bool durable = durability == Durability::Durable;
  NewFileAttempt early;
  if (!durable) {
    early = WriteNewFile(path, bytes);
    if (early.placed) return early.identity;
  }
  const std::string target = WriteTarget(path);
  struct stat existing {};
  const bool replacing = ::stat(target.c_str(), &existing) == 0;
  if (replacing) RefuseUnsafeReplacement(path, target, existing);

  const std::string folder = FolderOf(target);
  // The file written for a name that was taken serves where it can be linked: in the
  // folder it was made in. It has no name, so it is private however it was made.
  const bool written = early.written.get() >= 0 && folder == FolderOf(path);
  // A new file gets the usual permissions less the umask; a replacement is kept private
  // until it carries the old file's owner and mode.
  TemporaryFile file = written ? TemporaryFile(folder, std::move(early.written))
                               : TemporaryFile(folder, replacing ? 0600 : 0666, path);
  if (!written && !WriteAll(file.fd(), bytes)) FailCreate(path, errno);
  if (replacing) KeepWhatTheOldFileHad(file.fd(), target, existing, path);
  if (durable && ::fsync(file.fd()) != 0) FailCreate(path, errno);
  if (!durable && !written) StartWriteback(file.fd());
  if (!ClosesCleanly(file.fd())) FailCreate(path, errno);
  if (StopSignal() != 0) FailCreate(path, kStoppedReason);
  // The last look, after the long part of the write.
  if (asRead && !StillAsRead(target, *asRead))
    FailChangedSinceRead(path);
  if (!file.MoveTo(target, replacing)) FailCreate(path, errno);
  const FileIdentity identity = IdentityOf(file.fd());
  if (durable && !SyncFolder(folder))
    FailNotDurable(path, replacing, std::string("its folder could not be flushed: ") + std::strerror(errno));
  return identity;
}

}  // namespace

FileIdentity WriteFileAtomic(const std::string& path, std::string_view bytes, Durability durability) {
  return Write(path, bytes, durability, nullptr);
}

FileIdentity ReplaceFileAsRead(const std::string& path, std::string_view bytes, const FileIdentity& asRead) {
  return Write(path, bytes, Durability::Durable, &asRead);
}

void SyncFileSystem(const std::string& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0 || ::syncfs(fd.get()) != 0)
    throw FileError("Cannot flush " + path + " to disk: " + std::strerror(errno));
}

}  // namespace korvante
