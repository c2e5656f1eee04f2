// Whole-file reading and folder listing over POSIX calls.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/file_refusals.h"
#include "platform/folders.h"
#include "platform/posix/file_descriptor.h"
#include "platform/posix/stat_identity.h"

namespace korvante {

namespace {

[[noreturn]] void FailOpenWith(const std::string& path, int error) { FailOpen(path, std::strerror(error)); }

// Appends what fd holds to bytes; failed(errno) when a read fails, tooLarge() once the
// bytes pass the largest readable size. Both raise.
template <typename Failed, typename TooLarge>
void ReadToEnd(int fd, std::string& bytes, Failed failed, TooLarge tooLarge) {
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failed(errno);
    if (got == 0) return;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > kLargestReadableFile) tooLarge();
  }
}

// Devices, FIFOs and sockets are refused from their directory entry: opening one can
// block or have effects of its own, and reading one may never end.
void RefuseUnreadable(const std::string& path, const struct stat& info, ReadAs as) {
  if (S_ISDIR(info.st_mode)) FailOpenWith(path, EISDIR);
  if (!S_ISREG(info.st_mode)) FailNotAnOrdinaryFile(path);
  if (static_cast<std::uintmax_t>(info.st_size) > kLargestReadableFile)
    FailTooLarge(path, as);
}

}  // namespace

std::string ReadFileBytes(const std::string& path, ReadAs as, FileIdentity& asRead) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) FailOpenWith(path, errno);
  RefuseUnreadable(path, info, as);
  // O_NONBLOCK: should the entry have become a FIFO since, the open does not wait for it.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) FailOpenWith(path, errno);
  RefuseUnreadable(path, info, as);
  // Taken before the read: a change made while it reads shows as a change since.
  const FileIdentity identity = IdentityOfStat(info);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  ReadToEnd(fd.get(), bytes, [&](int error) { FailOpenWith(path, error); },
            [&] { FailTooLarge(path, as); });  // it grew while being read
  asRead = identity;
  return bytes;
}

std::string ReadStandardInput(ReadAs as) {
  std::string bytes;
  ReadToEnd(STDIN_FILENO, bytes, [](int error) { FailReadStandardInput(std::strerror(error)); },
            [as] { FailStandardInputTooLarge(as); });
  return bytes;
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

std::vector<std::string> ListDirectoryFiles(const std::string& directory) {
  std::vector<std::string> names;
  for (FolderEntry& entry : ListFolder(directory)) {
    if (entry.name[0] == '.') continue;
    // A link counts when it leads to an ordinary file.
    const bool regular = entry.kind == EntryKind::File ||
                         (entry.kind == EntryKind::Link && IsRegularFile(JoinPath(directory, entry.name)));
    if (regular) names.push_back(std::move(entry.name));
  }
  return names;
}

}  // namespace korvante
