// Joining and splitting paths over the system's separators and roots.
#include "platform/paths.h"

namespace korvante {

namespace {

// The position of the last separator at or after from, npos when there is none.
std::size_t LastSeparator(const std::string& path, std::size_t from) {
  // i stands one past the character looked at, so the unsigned count can stop at from, even when
  // that is 0, without wrapping.
  for (std::size_t i = path.size(); i > from; --i)
    if (IsPathSeparator(path[i - 1])) return i - 1;
  return std::string::npos;
}

}  // namespace

std::string JoinPath(const std::string& directory, const std::string& name) {
  // An empty directory adds no separator, which would turn a relative name into one below the
  // root.
  if (directory.empty() || IsPathSeparator(directory.back()) || PathRootLength(directory) == directory.size())
    return directory + name;
  return directory + "/" + name;
}

std::string FileNameOf(const std::string& path) {
  const std::size_t root = PathRootLength(path);
  const std::size_t separator = LastSeparator(path, root);
  // "src/a.txt" has its separator at 3, giving "a.txt"; a path that ends in a separator gives "".
  return path.substr(separator == std::string::npos ? root : separator + 1);
}

std::string FolderOf(const std::string& path) {
  const std::size_t root = PathRootLength(path);
  const std::size_t separator = LastSeparator(path, root);
  if (separator != std::string::npos) return path.substr(0, separator);
  // The search starts after the root, so "/a.txt" finds no separator and gives "/".
  return root > 0 ? path.substr(0, root) : ".";
}

std::vector<std::string> PathNames(const std::string& path) {
  std::vector<std::string> names;
  std::size_t start = PathRootLength(path);
  // i also takes the value path.size(), so the last name is ended like the others. In "a//b" the
  // second separator finds i equal to start and adds nothing.
  for (std::size_t i = start; i <= path.size(); ++i) {
    if (i < path.size() && !IsPathSeparator(path[i])) continue;
    if (i > start) names.push_back(path.substr(start, i - start));
    start = i + 1;
  }
  return names;
}

std::filesystem::path FilesystemPath(const std::string& path) {
  // The char8_t text tells std::filesystem that the bytes are UTF-8; a plain std::string would be
  // read in the system's own encoding.
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace korvante
