// Whole-file reading and atomic writing over POSIX calls.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace korvante {

namespace {

// Owns one descriptor and closes it when it goes out of scope, also when an exception is thrown; a
// negative number means there is none. It cannot be copied, since two owners would close the same
// number twice.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Leaves -1 behind, so the destructor does not close again what the caller now closes itself.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

[[noreturn]] void FailCreate(const std::string& path, int error) {
  throw FileError("Cannot create file " + path + ": " + std::strerror(error));
}

// "src/a.txt" gives "src", "a.txt" gives "." and "/a.txt" gives "/", where cutting at the slash
// would leave an empty name.
std::string FolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A file that has no write permission is not replaced, even by a user (such as root)
// whom the system would let rename over it.
bool IsWriteProtected(const struct stat& info, const std::string& path) {
  // access() lets root write whatever the mode says, so the bits are tested too: 0444 & 0222 is 0,
  // a refusal.
  return ::access(path.c_str(), W_OK) != 0 || (info.st_mode & 0222) == 0;
}

// write() may take less than it was given: if it takes 4 of 10 bytes, the loop goes on with the
// other 6. A signal's interruption is retried; on false, errno tells the failure.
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

// A symbolic link is followed, so that the file it names is the one replaced.
std::string ResolvedTarget(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  // realpath fails when nothing stands at path, as for a new file; the path is then used as given.
  if (!resolved) return path;
  std::string target = resolved;
  std::free(resolved);
  return target;
}

}  // namespace

std::string ReadFileBytes(const std::string& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  // Opening a folder for reading succeeds, so it has to be turned away by its type.
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode))
    throw FileError("Cannot open file " + path);
  std::string bytes;
  // The size only saves reallocations. The loop below reads until read() gives 0, so a file that
  // grows meanwhile is still taken to its end.
  if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileError("Cannot open file " + path);
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

void WriteFileAtomic(const std::string& path, std::string_view bytes) {
  if (path.empty()) FailCreate(path, ENOENT);
  const std::string target = ResolvedTarget(path);
  struct stat existing {};
  bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) FailCreate(path, EISDIR);
  if (exists && IsWriteProtected(existing, target)) FailCreate(path, EACCES);

  // In the target's own folder, because rename cannot move a file between file systems. mkstemp
  // writes the name it chose over the X's, so this string names the file from then on.
  std::string temporary = FolderOf(target) + "/.korvante-XXXXXX";
  FileDescriptor fd(::mkstemp(temporary.data()));
  if (fd.get() < 0) FailCreate(path, errno);
  // mkstemp makes the file private, so the mode is set explicitly: the old file's, or 0666 less
  // the umask, which is 0644 for a umask of 022. The umask can only be read by setting it, hence
  // the second call that puts it back.
  mode_t mode = exists ? existing.st_mode & 07777 : 0666 & ~[] {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
  }();
  // The flush comes before the rename, so that the target's name is not given to content still
  // waiting to reach the disk.
  bool ok = ::fchmod(fd.get(), mode) == 0 && WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
  int error = errno;
  // The close stands first in the condition so that it runs even after a failed step; its own
  // failure also keeps the old file in place.
  ok = ::close(fd.release()) == 0 && ok;
  if (ok && ::rename(temporary.c_str(), target.c_str()) == 0) return;
  error = errno ? errno : error;
  ::unlink(temporary.c_str());
  FailCreate(path, error);
}

bool PathExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory.empty() || directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

std::vector<std::string> ListDirectoryFiles(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;
    // IsRegularFile follows links, so a link to an ordinary file is listed and one that leads
    // nowhere is not.
    if (IsRegularFile(JoinPath(directory, name))) names.push_back(std::move(name));
  }
  ::closedir(dir);
  // readdir promises no order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace korvante
