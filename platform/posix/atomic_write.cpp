// Atomic replacement over POSIX calls: a temporary file in the target's folder, linked
// or renamed into place once it holds the whole content.
#include "platform/atomic_write.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/file_refusals.h"
#include "platform/files.h"
#include "platform/posix/extended_attributes.h"
#include "platform/posix/file_descriptor.h"
#include "platform/posix/stat_identity.h"
#include "platform/stop_signals.h"

namespace korvante {

// A file the batch replaces is held open across the rename and let go of by a thread of
// the batch's own. A file is freed when its last reference goes: in a plain rename that
// is inside the rename, under the lock of the folder that every other writer into it
// needs, and freeing can mean a wait for the disk (ext4 without a journal discards the
// blocks at once). Held, it is freed outside the lock, while the batch goes on. The
// thread is woken for a few files at a time, not for each.
struct WriteBatch::State {
  // Enough to keep the thread busy while the batch goes on; few enough that the space the
  // files still take stays small, and that the batch's own writes, which need descriptors
  // too, are left most of those the process may have open.
  static constexpr off_t kMostBytes = off_t{32} << 20;
  static std::size_t MostFiles() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    return static_cast<std::size_t>(std::min<rlim_t>(32, limit.rlim_cur / 8));
  }
  const std::size_t mostFiles = MostFiles();
  const std::size_t wakeAt = std::max<std::size_t>(1, mostFiles / 4);

  struct Held {
    FileDescriptor file;
    off_t size;
  };

  std::mutex mutex;
  std::condition_variable wake;
  std::vector<Held> queued;
  std::size_t held = 0;  // queued or being closed
  off_t bytes = 0;       // their sizes
  bool ending = false;
  std::thread thread;

  ~State() {
    if (!thread.joinable()) return;
    {
      std::lock_guard lock(mutex);
      ending = true;
    }
    wake.notify_one();
    thread.join();
  }

  // Closes the files as they come, and those left once the batch ends.
  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return queued.size() >= wakeAt || ending; });
      if (queued.empty()) return;
      std::vector<Held> closing = std::exchange(queued, {});
      lock.unlock();
      for (Held& file : closing) {
        file.file = FileDescriptor();  // the close that frees the file
        std::lock_guard counting(mutex);
        --held;
        bytes -= file.size;
      }
      lock.lock();
    }
  }

  // Takes over replaced, a descriptor of the file that a write of the batch put out of
  // place (size bytes), and closes it on the batch's thread, or at once when the batch
  // holds enough already.
  void LetGo(FileDescriptor replaced, off_t size) {
    bool wakeNow = false;
    {
      std::lock_guard lock(mutex);
      // Otherwise the file is closed here, as the function returns.
      if (held >= mostFiles || bytes + size > kMostBytes) return;
      if (!thread.joinable()) {
        try {
          thread = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
          return;  // the system would start no thread
        }
      }
      queued.push_back({std::move(replaced), size});
      ++held;
      bytes += size;
      wakeNow = queued.size() == wakeAt;
    }
    if (wakeNow) wake.notify_one();
  }
};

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

// The file a write to path goes to, and what stands there now.
struct Target {
  std::string path;
  bool exists = false;
  struct stat info {};  // when it exists
};

// Symbolic links at the end of path are followed one by one, so that a link naming a file
// not there yet writes that file and the link stays.
Target WriteTarget(const std::string& path) {
  Target target{path};
  for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
    target.exists = ::lstat(target.path.c_str(), &target.info) == 0;
    if (!target.exists || !S_ISLNK(target.info.st_mode)) return target;
    std::string text = LinkText(target.path, path);
    target.path = text.starts_with('/') ? text : JoinPath(FolderOf(target.path), text);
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

// A deferred write that takes the place of a file has its data on the device before the
// rename: a journal commit that holds the rename flushes the device's cache first, so no
// crash can leave the name with a file whose data never reached the disk, on any file
// system, while the metadata still waits for the batch's one flush at the end. Where the
// file system cannot write a range out, the file is flushed whole.
bool WriteDataOut(int fd) {
  constexpr unsigned kWriteAndWait =
      SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
  return ::sync_file_range(fd, 0, 0, kWriteAndWait) == 0 || ::fsync(fd) == 0;
}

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

}  // namespace

// A write between its content and its move into place; file is null once it is placed.
struct BegunWrite::State {
  std::string path;
  WriteBatch* batch = nullptr;  // null for a write durable on its own
  std::optional<FileIdentity> asRead;
  std::string target;
  std::string folder;
  struct stat existing {};
  bool replacing = false;
  std::unique_ptr<TemporaryFile> file;
  FileIdentity identity;  // of the file placed
};

namespace {

// The write of WriteFileAtomic, and of ReplaceFileAsRead when asRead is given, up to the
// move into place.
std::unique_ptr<BegunWrite::State> Begin(const std::string& path, std::string_view bytes, WriteBatch* batch,
                                         const FileIdentity* asRead) {
  if (path.empty()) FailCreate(path, ENOENT);
  auto begun = std::make_unique<BegunWrite::State>();
  begun->path = path;
  begun->batch = batch;
  if (asRead) begun->asRead = *asRead;
  // A batch mostly writes names that are new; a replacement of the file read knows that
  // its name is taken. A durable write needs its flush after the owner and mode are known,
  // so it looks first.
  const bool durable = batch == nullptr;
  NewFileAttempt early;
  if (!durable && !asRead) {
    early = WriteNewFile(path, bytes);
    if (early.placed) {
      begun->identity = early.identity;
      return begun;
    }
  }
  Target found = WriteTarget(path);
  begun->target = std::move(found.path);
  begun->existing = found.info;
  begun->replacing = found.exists;
  const std::string& target = begun->target;
  if (begun->replacing) RefuseUnsafeReplacement(path, target, begun->existing);

  begun->folder = FolderOf(target);
  const std::string& folder = begun->folder;
  // The file written for a name that was taken serves where it can be linked: in the
  // folder it was made in. It has no name, so it is private however it was made.
  const bool written = early.written.get() >= 0 && folder == FolderOf(path);
  // A new file gets the usual permissions less the umask; a replacement is kept private
  // until it carries the old file's owner and mode.
  begun->file = written ? std::make_unique<TemporaryFile>(folder, std::move(early.written))
                        : std::make_unique<TemporaryFile>(folder, begun->replacing ? 0600 : 0666, path);
  const int fd = begun->file->fd();
  if (!written && !WriteAll(fd, bytes)) FailCreate(path, errno);
  if (begun->replacing) KeepWhatTheOldFileHad(fd, target, begun->existing, path);
  if (durable && ::fsync(fd) != 0) FailCreate(path, errno);
  if (!durable && !written) StartWriteback(fd);
  // A file written already was closed cleanly then; only its attributes changed since,
  // and those calls report their own failures.
  if (!written && !ClosesCleanly(fd)) FailCreate(path, errno);
  return begun;
}

// The rest of the write: the move into place.
FileIdentity Finish(BegunWrite::State& begun) {
  if (!begun.file) return begun.identity;
  const std::string& path = begun.path;
  const std::string& target = begun.target;
  const bool durable = begun.batch == nullptr;
  const int fd = begun.file->fd();
  if (!durable && begun.replacing && !WriteDataOut(fd)) FailCreate(path, errno);
  if (StopSignal() != 0) FailCreate(path, kStoppedReason);
  // The last look, after the long part of the write.
  if (begun.asRead && !StillAsRead(target, *begun.asRead)) FailChangedSinceRead(path);
  // The file replaced is held open across the move, so that the batch frees it, not the
  // rename under the folder's lock.
  FileDescriptor replaced(!durable && begun.replacing ? ::open(target.c_str(), O_PATH | O_CLOEXEC) : -1);
  if (!begun.file->MoveTo(target, begun.replacing)) FailCreate(path, errno);
  if (replaced.get() >= 0) begun.batch->state().LetGo(std::move(replaced), begun.existing.st_size);
  begun.identity = IdentityOf(fd);
  begun.file.reset();
  if (durable && !SyncFolder(begun.folder))
    FailNotDurable(path, begun.replacing, std::string("its folder could not be flushed: ") + std::strerror(errno));
  return begun.identity;
}

FileIdentity Write(const std::string& path, std::string_view bytes, WriteBatch* batch, const FileIdentity* asRead) {
  return Finish(*Begin(path, bytes, batch, asRead));
}

}  // namespace

WriteBatch::WriteBatch() : state_(std::make_unique<State>()) {}
WriteBatch::~WriteBatch() = default;

BegunWrite::BegunWrite(std::unique_ptr<State> state) : state_(std::move(state)) {}
BegunWrite::BegunWrite(BegunWrite&&) noexcept = default;
BegunWrite& BegunWrite::operator=(BegunWrite&&) noexcept = default;
BegunWrite::~BegunWrite() = default;

FileIdentity BegunWrite::Place() { return Finish(*state_); }

BegunWrite BeginWrite(const std::string& path, std::string_view bytes, WriteBatch& batch, const FileIdentity* asRead) {
  return BegunWrite(Begin(path, bytes, &batch, asRead));
}

FileIdentity WriteFileAtomic(const std::string& path, std::string_view bytes, WriteBatch* batch) {
  return Write(path, bytes, batch, nullptr);
}

FileIdentity ReplaceFileAsRead(const std::string& path, std::string_view bytes, const FileIdentity& asRead,
                               WriteBatch* batch) {
  return Write(path, bytes, batch, &asRead);
}

void SyncFileSystem(const std::string& path) {
  // O_NONBLOCK: should a file have become a FIFO since it was written, the open does not
  // wait for a writer.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0 || ::syncfs(fd.get()) != 0)
    throw FileError("Cannot flush " + path + " to disk: " + std::strerror(errno));
}

}  // namespace korvante
