// Folders over the Windows API, with wide-character names.
#include "platform/folders.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/win32/file_info.h"
#include "platform/win32/windows_api.h"

namespace korvante {

namespace {

// A symbolic link or junction counts as a link; other reparse points (a file kept in the
// cloud, a deduplicated file) are what they stand for.
EntryKind KindOf(const WIN32_FIND_DATAW& found) {
  const bool reparse = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  // dwReserved0 holds the reparse tag only when the reparse attribute is set, so that attribute is
  // tested first.
  if (reparse && (found.dwReserved0 == IO_REPARSE_TAG_SYMLINK || found.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT))
    return EntryKind::Link;
  // Tested after links, because a junction or a link to a folder carries the directory attribute
  // too and would otherwise be listed as a folder.
  if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::Folder;
  if (found.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) return EntryKind::Other;
  return EntryKind::File;
}

// The attributes of the entry at path itself, a link not followed.
std::optional<DWORD> AttributesOf(const std::string& path, DWORD* error = nullptr) {
  const DWORD attributes = ::GetFileAttributesW(SystemPath(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) return attributes;
  if (error) *error = ::GetLastError();
  return std::nullopt;
}

}  // namespace

std::vector<FolderEntry> ListFolder(const std::string& folder) {
  std::vector<FolderEntry> entries;
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileExW(SystemPath(JoinPath(folder, "*")).c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  // A folder that cannot be opened gives the same empty list as one without entries;
  // WhyFolderCannotBeRead tells the two apart.
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    std::string name = Utf8(found.cFileName);
    // Only the folder itself and its parent are dropped; other names with a leading dot stay,
    // unlike in ListDirectoryFiles.
    if (name.empty() || name == "." || name == "..") continue;
    entries.push_back({std::move(name), KindOf(found)});
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  // Orders names by their UTF-8 bytes, so the result does not depend on the file system's own
  // order: "B" comes before "a".
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}

// Starts a search and drops it at once: finding a first entry is proof enough that the folder can
// be listed. An empty result means there is nothing to report.
std::optional<std::string> WhyFolderCannotBeRead(const std::string& folder) {
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileExW(SystemPath(JoinPath(folder, "*")).c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) return SystemErrorText(error);  // an empty folder is fine
    return std::nullopt;
  }
  ::FindClose(search);
  return std::nullopt;
}

// A link whose target is gone still counts here, since the link itself is looked at; PathExists
// follows it and says no.
bool EntryExists(const std::string& path) { return AttributesOf(path).has_value(); }

// Follows links, so a dangling link yields a reason even though EntryExists finds it.
std::optional<std::string> WhyNotReachable(const std::string& path) {
  DWORD error = NO_ERROR;
  if (InfoOf(path, &error)) return std::nullopt;
  return SystemErrorText(error);
}

std::optional<std::string> WhyNotReadable(const std::string& path) {
  // Asks for real read access, which InfoOf does not, so a denied permission shows here. The
  // backup flag lets a folder be opened as well, and sharing everything avoids getting in the way
  // of other programs.
  Handle file(::CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (file.valid()) return std::nullopt;
  return SystemErrorText(::GetLastError());
}

// The text continues a sentence that the caller begins with the path. It expects a path already
// found not to be an ordinary file; for one that is, the last line would still be returned.
std::string WhyNoOrdinaryFile(const std::string& path) {
  DWORD error = NO_ERROR;
  std::optional<FileInfo> info = InfoOf(path, &error);
  if (!info) return "cannot be reached: " + SystemErrorText(error);
  if (info->folder) return "is a folder";
  return "is not an ordinary file (a device, FIFO or socket is never read)";
}

std::optional<FileId> FileIdOf(const std::string& path) {
  if (path.empty()) return {};
  std::optional<FileInfo> info = InfoOf(path);
  // A device or pipe has no volume and index filled in, so all of them would share one default
  // identity; they get none instead.
  if (!info || (!info->folder && !info->ordinaryFile)) return {};
  return FileId{info->identity.device, info->identity.inode};
}

}  // namespace korvante
