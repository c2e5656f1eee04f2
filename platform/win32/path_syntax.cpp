// Windows paths: "\" and "/" both separate names; a root is a drive ("C:\", or "C:" for
// the drive's working folder), the current drive's top ("\"), or a share
// ("\\server\share\", and "\\?\C:\" for the long form).
#include "platform/paths.h"

namespace korvante {

namespace {

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The end of the name that starts at from, the separator after it included.
std::size_t PastName(const std::string& path, std::size_t from) {
  while (from < path.size() && !IsPathSeparator(path[from])) ++from;
  return from < path.size() ? from + 1 : from;
}

}  // namespace

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

std::size_t PathRootLength(const std::string& path) {
  if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':')
    return path.size() > 2 && IsPathSeparator(path[2]) ? 3 : 2;
  if (path.size() >= 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1])) {
    // \\?\C:\... and \\.\C:\...: the drive after the prefix is the root.
    if (path.size() >= 4 && (path[2] == '?' || path[2] == '.') && IsPathSeparator(path[3])) {
      const std::string rest = path.substr(4);
      if (rest.size() >= 2 && IsDriveLetter(rest[0]) && rest[1] == ':') return 4 + PathRootLength(rest);
      const bool share = rest.size() >= 4 && (rest[0] == 'U' || rest[0] == 'u') && (rest[1] == 'N' || rest[1] == 'n') &&
                         (rest[2] == 'C' || rest[2] == 'c') && IsPathSeparator(rest[3]);
      // \\?\UNC\server\share\, or a volume: \\?\Volume{...}\ .
      return share ? PastName(path, PastName(path, 8)) : PastName(path, 4);
    }
    return PastName(path, PastName(path, 2));  // \\server\share\ .
  }
  return !path.empty() && IsPathSeparator(path[0]) ? 1 : 0;
}

}  // namespace korvante
