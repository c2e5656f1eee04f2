// FileError: a file that cannot be read or written; its message is what the user is shown.
#pragma once

#include <stdexcept>

namespace korvante {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace korvante
