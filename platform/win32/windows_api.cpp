/*
 * Carries text between the program's UTF-8 strings and the UTF-16 of the Windows API, and words
 * system errors for messages. Wide and Utf8 each call the system twice, once to measure and once
 * to fill. SystemPath builds on Wide, and SystemErrorText passes the system's own text through
 * Utf8.
 */
#include "platform/win32/windows_api.h"

namespace korvante {

std::wstring Wide(std::string_view utf8) {
  // The conversion call reports a length of 0 as an error, so empty text is answered here.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  // The size is counted in UTF-16 units, not bytes: the two bytes of "é" become one unit. With an
  // explicit length, no terminating null is counted or written.
  std::wstring wide(static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::wstring SystemPath(std::string_view utf8) {
  std::wstring path = Wide(utf8);
  // Windows does not convert "/" itself in paths that begin with "\\?\", so it is done here for
  // every path.
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return path;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  std::string utf8(static_cast<std::size_t>(::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr)),
                   '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
  return utf8;
}

std::string SystemErrorText(DWORD error) {
  // Common errors get fixed wording, the same in every system language; several codes share one
  // text.
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return "No such file or directory";
    case ERROR_ACCESS_DENIED: return "Permission denied";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED: return "the file is in use by another program";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "No space left on device";
    case ERROR_WRITE_PROTECT: return "Read-only file system";
    case ERROR_DIRECTORY: return "Not a directory";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return "File exists";
    case ERROR_FILENAME_EXCED_RANGE: return "File name too long";
    case ERROR_INVALID_NAME: return "the name is not valid on Windows";
    default: break;
  }
  wchar_t* text = nullptr;
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = length > 0 ? Utf8(std::wstring_view(text, length)) : "";
  ::LocalFree(text);
  // System messages end in a full stop and a line break, which would split the caller's sentence:
  // "The handle is invalid.\r\n" becomes "The handle is invalid".
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.' ||
                              message.back() == ' '))
    message.pop_back();
  return message.empty() ? "system error " + std::to_string(error) : message;
}

}  // namespace korvante
