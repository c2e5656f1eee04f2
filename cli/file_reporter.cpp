#include "cli/file_reporter.h"

namespace korvante::cli {

std::string FileErrorText(const std::string& file, const FileError& error) {
  std::string text = error.what();
  if (!error.reason().empty()) text += ": " + error.reason();
  return text.starts_with(file + ": ") ? text : file + ": " + text;
}

void FileReporter::Report(const std::string& text) {
  if (text.empty()) return;
  // A message may name a line for each of a hundred thousand edits: one block for it.
  std::string line;
  line.reserve(file_.size() + 2 + text.size() + 1);
  line.append(file_).append(": ");
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    line += text[i];
  }
  line += '\n';
  emit_(line);
}

}  // namespace korvante::cli
