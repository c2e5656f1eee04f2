/*
 * Prefixes message texts with the file name and passes each to emit_ in one call.
 */
#include "cli/cli_dialogs.h"

namespace korvante::cli {

void CliDialogs::Message(const std::string& text, const std::string& caption) {
  if (caption == "WARNING !!") Report(text);
}

void CliDialogs::Report(const std::string& text) {
  std::string line = file_ + ": ";
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR with no LF after it is kept.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    line += text[i];
  }
  emit_(line + "\n");
}

}  // namespace korvante::cli
