// What Windows tells of the file or folder that a path leads to, links followed, read
// through a handle that opens it for nothing (which neither blocks on a device nor
// waits on another program's share mode).
#pragma once

#include <optional>
#include <string>

#include "platform/file_identity.h"
#include "platform/win32/windows_api.h"

namespace korvante {

struct FileInfo {
  bool folder = false;
  bool ordinaryFile = false;  // a file on disk, not a folder, device or pipe
  bool readOnly = false;
  unsigned long long links = 1;
  FileIdentity identity;
};

// None when path leads nowhere or cannot be looked at; error then says why.
std::optional<FileInfo> InfoOf(const std::string& path, DWORD* error = nullptr);

// The information of a file open as handle; none (GetLastError set) when it cannot be had.
std::optional<FileInfo> InfoOfHandle(HANDLE handle);

}  // namespace korvante
