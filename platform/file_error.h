// FileError: a file that cannot be read or written; its message is what the user is shown.
#pragma once

#include <stdexcept>

namespace korvante {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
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
