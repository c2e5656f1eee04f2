// FileReporter: the command line's messages about one source, each a line on stderr
// "FILE: text" (CR LF as LF), written by the emit function the run hands it.
#pragma once

#include <functional>
#include <string>

#include "platform/file_error.h"

namespace korvante::cli {

// "FILE: message: reason" for a file that could not be used: every line about a file
// begins with its name, and the system's reason follows the message where there is one.
// A message that begins with the name already is not given it twice.
std::string FileErrorText(const std::string& file, const FileError& error);

class FileReporter {
 public:
  using Emit = std::function<void(const std::string& line)>;
  // file names the source in every line; emit writes one finished line.
  FileReporter(std::string file, Emit emit) : file_(std::move(file)), emit_(std::move(emit)) {}

  // Writes "FILE: text" with each CR LF as LF; nothing for an empty text.
  void Report(const std::string& text);
  // Writes FileErrorText of the error.
  void Report(const FileError& error) { emit_(FileErrorText(file_, error) + "\n"); }

 private:
  std::string file_;
  Emit emit_;
};

}  // namespace korvante::cli
