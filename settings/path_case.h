// Finding a file by a path whose letter case may differ from the names on disk.
#pragma once

#include <string>

namespace korvante {

// The existing ordinary file whose path matches path without regard to letter case,
// comparing each component with the names in its folder. A component spelt exactly as
// on disk wins; otherwise the matching names are tried in name order and the first
// that leads to a file is taken. "" when no file matches.
std::string ResolvePathIgnoringCase(const std::string& path);

}  // namespace korvante
