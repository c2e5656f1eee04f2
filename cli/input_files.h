// The files a command-line run works on.
#pragma once

#include <string>
#include <vector>

namespace korvante::cli {

// Each input that is a directory stands for its ordinary files in name order (hidden
// names, beginning with ".", left out), and with recursive for those of its folders too;
// any other input stands for itself.
std::vector<std::string> ExpandInputs(const std::vector<std::string>& inputs, bool recursive);

}  // namespace korvante::cli
