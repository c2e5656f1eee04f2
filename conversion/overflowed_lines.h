// The line numbers of the edits that made their line overflow, one for each such edit in
// turn. The edits of one line in a row are held as one run: every reference on one long
// line may make it overflow, and a list of a hundred thousand copies of one number would
// take more room than the line.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace korvante {

class OverflowedLines {
 public:
  OverflowedLines() = default;
  OverflowedLines(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) Add(line);
  }

  void Add(std::string_view line, std::size_t times = 1);
  // Adds the edits of other after these.
  void Add(const OverflowedLines& other) {
    for (const Run& run : other.runs_) Add(run.line, run.count);
  }

  // The number of edits.
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // opening, the line number of every edit in turn with separator between each two, and
  // closing: in one block, for a message may name a hundred thousand edits.
  std::string Joined(std::string_view separator, std::string_view opening = {}, std::string_view closing = {}) const;

  // Adjacent runs never share a line, so that equal lists hold equal runs.
  bool operator==(const OverflowedLines&) const = default;

 private:
  struct Run {
    std::string line;
    std::size_t count = 0;
    bool operator==(const Run&) const = default;
  };
  std::vector<Run> runs_;
  std::size_t count_ = 0;
};

}  // namespace korvante
