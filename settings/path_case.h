// Finding a file by a path whose letter case may differ from the names on disk.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace korvante {

// Every name in a folder, in any order; none when it cannot be listed.
using FolderListing = std::function<std::vector<std::string>(const std::string& folder)>;
std::vector<std::string> ListFolderNames(const std::string& folder);

// The existing ordinary file whose path matches path without regard to letter case,
// found in one pass over its components: at each, the exact spelling when it is there
// (a folder, or for the last component a file), else the first name in name order that
// equals it without regard to case and is of that kind. A folder is listed at most once
// per component, and only when its exact spelling is missing. "" when no file matches,
// and for a path holding a NUL byte, which no file name can contain.
std::string ResolvePathIgnoringCase(const std::string& path,
                                    const FolderListing& list = ListFolderNames);

// The same search for an entry of any kind at the end of the path (a folder, a device, a
// link that leads nowhere): to tell why no ordinary file was found.
std::string ResolveEntryIgnoringCase(const std::string& path,
                                     const FolderListing& list = ListFolderNames);

}  // namespace korvante
