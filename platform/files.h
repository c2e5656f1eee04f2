// Whole-file reading and atomic writing. Failures are raised as FileError, whose
// message is what the user is shown.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvante {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file's bytes; FileError "Cannot open file PATH" when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// Replaces path's content with bytes: a temporary file in the same folder is written,
// flushed to disk and renamed over path, so a failure leaves the old file as it was.
// FileError "Cannot create file PATH: reason" on failure.
void WriteFileAtomic(const std::string& path, std::string_view bytes);

bool PathExists(const std::string& path);
bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);

// Bare names of the ordinary files of a directory, in name order; names beginning with
// "." count as hidden and are left out, as are directories.
std::vector<std::string> ListDirectoryFiles(const std::string& directory);

// directory and name joined with one "/".
std::string JoinPath(const std::string& directory, const std::string& name);

}  // namespace korvante
