#include "cli/file_reporter.h"

namespace korvante::cli {

std::string FileErrorText(const std::string& file, const FileError& error) {
  std::string text = error.what();
  if (!error.reason().empty()) text += ": " + error.reason();
  return text.starts_with(file + ": ") ? text : file + ": " + text;
}

void FileReporter::Report(const std::string& text) {
  if (text.empty()) return;
  std::string line = file_ + ": ";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    line += text[i];
  }
  emit_(line + "\n");
}

}  // namespace korvante::cli
