// POSIX paths: "/" separates names, and a path that starts with it starts at the root.
#include "platform/paths.h"

namespace korvante {

bool IsPathSeparator(char c) { return c == '/'; }

std::size_t PathRootLength(const std::string& path) { return path.starts_with('/') ? 1 : 0; }

}  // namespace korvante
