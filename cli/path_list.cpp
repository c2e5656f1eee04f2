#include "cli/path_list.h"

#include <iostream>
#include <iterator>

#include "platform/files.h"

namespace korvante::cli {

std::vector<std::string> ReadPathList(const std::string& source) {
  std::string text;
  if (source == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (std::cin.bad()) throw FileError("Cannot open file " + source);
  } else {
    text = ReadFileBytes(source);
  }
  std::vector<std::string> paths;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) paths.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return paths;
}

}  // namespace korvante::cli
