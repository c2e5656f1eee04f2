// Whole-file reading and atomic writing. Failures are raised as FileError, whose
// message is what the user is shown.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/atomic_write.h"
#include "platform/file_error.h"
#include "platform/file_identity.h"
#include "platform/paths.h"

namespace korvante {

// No Natural source comes near this size; a larger file is refused before it is read.
inline constexpr std::size_t kLargestReadableFile = 64u << 20;

// What a file is read as: the refusal of one too large names it.
enum class ReadAs { NaturalSource, TemplateFile, SettingsFile, FileList };

// The file's bytes, setting asRead to the file as it stood when the read began: what
// ReplaceFileAsRead checks it still is (set only when the read succeeds). FileError
// "Cannot open file PATH", with the system's reason beside it, when it cannot be read;
// "Cannot open file PATH: not an ordinary file ..." for a device, FIFO or socket (which is
// never opened for reading), "PATH: too large to be a Natural source" (a template file, a
// settings file, a list of files) above 64 MB.
std::string ReadFileBytes(const std::string& path, ReadAs as, FileIdentity& asRead);
inline std::string ReadFileBytes(const std::string& path, ReadAs as = ReadAs::NaturalSource) {
  FileIdentity unused;
  return ReadFileBytes(path, as, unused);
}
inline std::string ReadFileBytes(const std::string& path, FileIdentity& asRead) {
  return ReadFileBytes(path, ReadAs::NaturalSource, asRead);
}

// What standard input holds, read to its end. FileError "Cannot read standard input"
// with the system's reason, or "too large to be a Natural source" (...) above 64 MB: the
// reader names the input.
std::string ReadStandardInput(ReadAs as = ReadAs::NaturalSource);

bool PathExists(const std::string& path);
bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);

// Bare names of the ordinary files of a directory, in name order; names beginning with
// "." count as hidden and are left out, as are directories.
std::vector<std::string> ListDirectoryFiles(const std::string& directory);

}  // namespace korvante
