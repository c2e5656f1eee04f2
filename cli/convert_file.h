// Converting one source with the window's own pipeline: load, labels, templates, split.
#pragma once

#include <string>
#include <vector>

#include "cli/convert_options.h"
#include "cli/file_reporter.h"
#include "cli/input_files.h"
#include "platform/file_identity.h"

namespace korvante::cli {

// The template file of a run, read once before any source: its lines, or why it cannot
// be used, which stops the run.
struct TemplateSource {
  bool given = false;
  std::vector<std::string> lines;
  std::string error;  // "TFILE: Cannot open file TFILE: reason" or "TFILE: <message> in line <n>"
};
TemplateSource ReadTemplateSource(const std::optional<std::string>& path);

struct FileOutcome {
  // Converted: a label was applied or a line split. Unchanged: nothing to convert, though
  // the text Save would write may still differ from the file (line ends, dropped lines).
  // NotDurable: written, but a flush after the write failed.
  enum class Status { Converted, Unchanged, Skipped, Failed, NotDurable } status = Status::Failed;
  FileIdentity asRead;   // the file as it was read, which an in-place write checks it still is
  std::string original;  // the bytes as read, kept for --diff only
  std::string text;      // what Save would write
  int unnumberedLines = 0;  // lines of the file that the text leaves out
  int unnumberedTextLines = 0;  // those of them that hold text
  int labelled = 0;
  int notLabelled = 0;
  int overflowed = 0;
};

// Converts the source input names with templates that could be used; every message goes
// to reporter.
FileOutcome ConvertFile(const InputFile& input, const ConvertOptions& options,
                        const TemplateSource& templates, int threshold, FileReporter& reporter);

}  // namespace korvante::cli
