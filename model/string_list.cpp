// Splitting file bytes into lines.
#include "model/string_list.h"

namespace korvante {

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  ForEachLine(bytes, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

}  // namespace korvante
