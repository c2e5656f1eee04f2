// FileError: a file that cannot be read or written; its message is what the user is shown.
#pragma once

#include <stdexcept>
#include <string>

namespace korvante {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // reason: the system's own words for the failure ("No such file or directory"), kept
  // beside the message for a reader that names it, such as the command line.
  FileError(const std::string& message, std::string reason)
      : std::runtime_error(message), reason_(std::move(reason)) {}

  // "" when the message says all there is.
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// The file is no longer the one that was read: another program changed, replaced or
// removed it since. Nothing was written.
class FileChangedError : public FileError {
 public:
  using FileError::FileError;
};

// The new content is in place, but a flush that would make it durable failed.
class FileNotDurableError : public FileError {
 public:
  using FileError::FileError;
};

}  // namespace korvante
