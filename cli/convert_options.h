// What korvante-cli convert was asked to do.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korvante::cli {

struct LabelRequest {
  std::string key;    // a line number or a label applied earlier in the run
  std::string label;  // as given
};

struct ConvertOptions {
  std::vector<std::string> inputs;  // files and directories; "-" (or none) is stdin
  std::optional<std::string> stdinName;  // what messages call stdin; "<stdin>" when not given
  std::optional<std::string> filesFrom;  // a list of more inputs, one a line; "-" is stdin
  std::optional<std::string> templateFile;
  std::optional<int> threshold;
  std::vector<LabelRequest> labels;
  std::string output;  // a file (one input) or an existing directory; "-" is stdout
  bool inPlace = false;
  bool check = false;
  bool diff = false;   // write nothing; print a unified diff of every file that would change
  bool nullEnds = false;  // --check ends each name with NUL, not a newline
  bool quiet = false;  // no summary and no progress line
  bool verbose = false;  // names each file as it is written
  bool split = false;
  bool recursive = false;
  int jobs = 0;  // 0: one per processor
};

}  // namespace korvante::cli
