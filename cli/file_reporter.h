// FileReporter: the command line's messages about one source, each a line on stderr
// "FILE: text" (CR LF as LF), written by the emit function the run hands it.
#pragma once

#include <functional>
#include <string>

namespace korvante::cli {

class FileReporter {
 public:
  using Emit = std::function<void(const std::string& line)>;
  // file names the source in every line; emit writes one finished line.
  FileReporter(std::string file, Emit emit) : file_(std::move(file)), emit_(std::move(emit)) {}

  // Writes "FILE: text" with each CR LF as LF; nothing for an empty text.
  void Report(const std::string& text);
  // Writes text as it is, for messages that name the file themselves.
  void ReportBare(const std::string& text) { emit_(text + "\n"); }

 private:
  std::string file_;
  Emit emit_;
};

}  // namespace korvante::cli
