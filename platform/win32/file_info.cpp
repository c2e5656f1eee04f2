/*
 * Turns a path or an open handle into one FileInfo. InfoOf opens the path with no access rights
 * and passes the handle to InfoOfHandle, which settles devices and pipes first and queries
 * attributes, size and times only for disk files. A failure in either step gives an empty result,
 * with the reason left in GetLastError.
 */
#include "platform/win32/file_info.h"

namespace korvante {

namespace {

// Joins the two 32-bit halves, widened first so that the shift keeps the high bits: high 1 and low
// 5 give 4294967301.
std::int64_t TimeValue(const FILETIME& time) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

}  // namespace

std::optional<FileInfo> InfoOfHandle(HANDLE handle) {
  FileInfo info;
  const DWORD type = ::GetFileType(handle);
  if (type != FILE_TYPE_DISK) {
    if (type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR) return std::nullopt;
    return info;  // a device or pipe: none of the rest applies
  }
  BY_HANDLE_FILE_INFORMATION file{};
  if (!::GetFileInformationByHandle(handle, &file)) return std::nullopt;
  info.folder = (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  info.ordinaryFile = !info.folder;
  info.readOnly = (file.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  info.links = file.nNumberOfLinks;
  info.identity.device = file.dwVolumeSerialNumber;
  info.identity.inode = (static_cast<std::uint64_t>(file.nFileIndexHigh) << 32) | file.nFileIndexLow;
  info.identity.size = static_cast<std::int64_t>((static_cast<std::uint64_t>(file.nFileSizeHigh) << 32) | file.nFileSizeLow);
  info.identity.modified = TimeValue(file.ftLastWriteTime);
  // The change time moves with attributes and security too; where the file system keeps
  // none, the time of the last write stands in.
  FILE_BASIC_INFO basic{};
  info.identity.changed = ::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)
                              ? basic.ChangeTime.QuadPart
                              : info.identity.modified;
  return info;
}

std::optional<FileInfo> InfoOf(const std::string& path, DWORD* error) {
  Handle handle(::CreateFileW(SystemPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  std::optional<FileInfo> info = handle.valid() ? InfoOfHandle(handle.get()) : std::nullopt;
  // Read while handle is still open: its destructor runs later, so closing it cannot overwrite the
  // reason. On success, error keeps the caller's value.
  if (!info && error) *error = ::GetLastError();
  return info;
}

}  // namespace korvante
