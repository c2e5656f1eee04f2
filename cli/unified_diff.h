// A unified diff of two texts, line by line, as patch -p1 reads it.
#pragma once

#include <string>
#include <string_view>

namespace korvante::cli {

// "--- a/PATH", "+++ b/PATH" and hunks with three lines of context that turn before into
// after; "" when the texts are equal. Lines keep their own line ends (CR LF stays CR LF);
// a last line without one is followed by "\ No newline at end of file".
// Myers' linear-space comparison: memory grows with the number of lines, time with the
// number of lines times the number of differences.
std::string UnifiedDiff(const std::string& path, std::string_view before, std::string_view after);

}  // namespace korvante::cli
