// The list of paths that --files-from names.
#pragma once

#include <string>
#include <vector>

namespace korvante::cli {

// The paths in the file at source ("-" for standard input), one a line ending in LF or
// CR LF; empty lines are skipped and nothing else is changed. FileError when it cannot be
// read, or "SOURCE: line N holds a NUL byte, which no path can hold" (<stdin> for "-").
std::vector<std::string> ReadPathList(const std::string& source);

}  // namespace korvante::cli
