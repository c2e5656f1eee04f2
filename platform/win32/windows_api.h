// The Windows API for the platform's Windows files: UTF-8 paths turned into the wide
// characters the system takes and back, a handle closed when it goes out of scope, and
// the system's errors in the words the POSIX side uses for them.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>

namespace korvante {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// A path as the file API takes it: in wide characters, each "/" a "\" (which not every
// call, ReplaceFileW under Wine among them, would make of it by itself).
std::wstring SystemPath(std::string_view utf8);

// "Permission denied", "No such file or directory", ...: the error's text as a message
// shows it, the same as on POSIX where there is one.
std::string SystemErrorText(DWORD error);

class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  Handle& operator=(Handle&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  // false (GetLastError set) when closing reported a failure.
  bool Close() {
    if (!valid()) return true;
    const bool closed = ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0;
    return closed;
  }

 private:
  HANDLE handle_;
};

}  // namespace korvante
