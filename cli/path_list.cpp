#include "cli/path_list.h"

#include "cli/input_files.h"
#include "platform/files.h"

namespace korvante::cli {

std::vector<std::string> ReadPathList(const std::string& source) {
  const std::string text = source == "-" ? ReadStandardInput(ReadAs::FileList) : ReadFileBytes(source, ReadAs::FileList);
  std::vector<std::string> paths;
  std::size_t start = 0;
  for (int lineNumber = 1; start < text.size(); ++lineNumber) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string path = text.substr(start, end - start);
    // A list written on Windows ends its lines in CR LF; no file name ends in a CR.
    if (path.ends_with('\r')) path.pop_back();
    // The system would read such a path only up to the NUL, and so name another file.
    if (path.find('\0') != std::string::npos)
      throw FileError((source == "-" ? std::string(kStandardInputName) : source) + ": line " +
                      std::to_string(lineNumber) + " holds a NUL byte, which no path can hold");
    if (!path.empty()) paths.push_back(std::move(path));
    start = end + 1;
  }
  return paths;
}

}  // namespace korvante::cli
