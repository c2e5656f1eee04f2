// Whole-file reading and folder listing over the Windows API, with wide-character paths.
#include "platform/files.h"

#include <algorithm>

#include "platform/file_refusals.h"
#include "platform/win32/file_info.h"
#include "platform/win32/windows_api.h"

namespace korvante {

namespace {

[[noreturn]] void FailOpenWithLastError(const std::string& path) { FailOpen(path, SystemErrorText(::GetLastError())); }

// Folders, devices and pipes are refused from what the system tells of them before the
// file is opened for reading: reading a device may block or never end.
void RefuseUnreadable(const std::string& path, const FileInfo& info, ReadAs as) {
  if (info.folder) FailOpen(path, "Is a directory");
  if (!info.ordinaryFile) FailNotAnOrdinaryFile(path);
  if (static_cast<std::uint64_t>(info.identity.size) > kLargestReadableFile) FailTooLarge(path, as);
}

}  // namespace

std::string ReadFileBytes(const std::string& path, ReadAs as, FileIdentity& asRead) {
  std::optional<FileInfo> info = InfoOf(path);
  if (!info) FailOpenWithLastError(path);
  RefuseUnreadable(path, *info, as);
  // Others may go on reading, writing, renaming or removing the file meanwhile, as on
  // POSIX: a change shows in its identity.
  Handle file(::CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) FailOpenWithLastError(path);
  info = InfoOfHandle(file.get());
  if (!info) FailOpenWithLastError(path);
  RefuseUnreadable(path, *info, as);
  // Taken before the read: a change made while it reads shows as a change since.
  const FileIdentity identity = info->identity;
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(identity.size));
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) FailOpenWithLastError(path);
    if (got == 0) break;
    bytes.append(buffer, got);
    if (bytes.size() > kLargestReadableFile)  // it grew while being read
      FailTooLarge(path, as);
  }
  asRead = identity;
  return bytes;
}

std::string ReadStandardInput(ReadAs as) {
  const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(input, buffer, sizeof buffer, &got, nullptr)) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_BROKEN_PIPE) break;  // the writing end of a pipe closed: its end
      FailReadStandardInput(SystemErrorText(error));
    }
    if (got == 0) break;
    bytes.append(buffer, got);
    if (bytes.size() > kLargestReadableFile) FailStandardInputTooLarge(as);
  }
  return bytes;
}

bool PathExists(const std::string& path) { return InfoOf(path).has_value(); }

bool IsDirectory(const std::string& path) {
  std::optional<FileInfo> info = InfoOf(path);
  return info && info->folder;
}

bool IsRegularFile(const std::string& path) {
  std::optional<FileInfo> info = InfoOf(path);
  return info && info->ordinaryFile;
}

std::vector<std::string> ListDirectoryFiles(const std::string& directory) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileExW(SystemPath(JoinPath(directory, "*")).c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = Utf8(found.cFileName);
    if (name.empty() || name[0] == '.') continue;
    // A link is looked at where it leads; the entry itself tells of anything else.
    const bool link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    const bool regular = link ? IsRegularFile(JoinPath(directory, name))
                              : (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    if (regular) names.push_back(std::move(name));
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace korvante
