// Folders over POSIX calls.
#include "platform/folders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files.h"

namespace korvante {

namespace {

EntryKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::File;
  if (S_ISDIR(mode)) return EntryKind::Folder;
  if (S_ISLNK(mode)) return EntryKind::Link;
  return EntryKind::Other;
}

// The entry's own type spares a look at every file; a file system that does not tell
// is asked.
EntryKind KindOf(const dirent& entry, const std::string& path) {
  switch (entry.d_type) {
    case DT_REG: return EntryKind::File;
    case DT_DIR: return EntryKind::Folder;
    case DT_LNK: return EntryKind::Link;
    case DT_UNKNOWN: break;
    default: return EntryKind::Other;
  }
  struct stat info {};
  // lstat does not follow a link, so a link stays a Link here, as it does under d_type. An entry
  // removed since it was listed becomes Other.
  if (::lstat(path.c_str(), &info) != 0) return EntryKind::Other;
  return KindOfMode(info.st_mode);
}

}  // namespace

// A folder that cannot be opened gives an empty list, just as an empty folder does;
// WhyFolderCannotBeRead can tell the two apart.
std::vector<FolderEntry> ListFolder(const std::string& folder) {
  std::vector<FolderEntry> entries;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return entries;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name.empty() || name == "." || name == "..") continue;
    EntryKind kind = KindOf(*entry, JoinPath(folder, name));
    entries.push_back({std::move(name), kind});
  }
  ::closedir(dir);
  // readdir promises no order. Names compare by bytes, so "B" comes before "a" and "10" before
  // "9".
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}

std::optional<std::string> WhyFolderCannotBeRead(const std::string& folder) {
  // Listing names needs read permission; reaching the entries behind them needs search permission.
  if (::access(folder.c_str(), R_OK | X_OK) == 0) return std::nullopt;
  return std::string(std::strerror(errno));
}

// Looks at the entry itself, so a link whose target is gone still exists here, while
// WhyNotReachable follows it and gives a reason.
bool EntryExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

std::optional<std::string> WhyNotReachable(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return std::nullopt;
  return std::string(std::strerror(errno));
}

std::optional<std::string> WhyNotReadable(const std::string& path) {
  if (::access(path.c_str(), R_OK) == 0) return std::nullopt;
  return std::string(std::strerror(errno));
}

// For a path already known to be no regular file: that is not tested here, and one would get the
// last answer.
std::string WhyNoOrdinaryFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::string("cannot be reached: ") + std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return "is a folder";
  return "is not an ordinary file (a device, FIFO or socket is never read)";
}

// Device and inode together identify a file, so hard links and symbolic links to it give the same
// id.
std::optional<FileId> FileIdOf(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return {};
  return FileId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace korvante
