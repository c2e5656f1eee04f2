// OverflowedLines: runs of one line number.
#include "conversion/overflowed_lines.h"

#include <utility>

namespace korvante {

// Packs line numbers into runs and unpacks them in order: since Add extends only the last run,
// 0010, 0010, 0020, 0010 makes three runs and a count_ of 4.
void OverflowedLines::Add(std::string_view line, std::size_t times) {
  if (times == 0) return;
  if (runs_.empty() || runs_.back().line != line) runs_.push_back({std::string(line), 0});
  runs_.back().count += times;
  count_ += times;
}

std::string OverflowedLines::Joined(std::string_view separator, std::string_view opening,
                                    std::string_view closing) const {
  // Counts a separator for each edit, one more than gets written: three edits of 0010 with ","
  // reserve 15 characters for 14.
  std::size_t size = opening.size() + closing.size();
  for (const Run& run : runs_) size += run.count * (run.line.size() + separator.size());
  std::string joined;
  joined.reserve(size);
  joined += opening;
  bool first = true;
  for (const Run& run : runs_) {
    for (std::size_t i = 0; i < run.count; ++i) {
      if (!std::exchange(first, false)) joined += separator;
      joined += run.line;
    }
  }
  joined += closing;
  return joined;
}

}  // namespace korvante
