// Case-insensitive path resolution, one component at a time.
#include "settings/path_case.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"

namespace korvante {

namespace {

std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : JoinPath(folder, name);
}

// The names in folder other than exact that equal it without regard to case, in name order.
std::vector<std::string> OtherSpellings(const std::string& folder, const std::string& exact) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error), end;
       !error && entry != end; entry.increment(error)) {
    std::string name = entry->path().filename().string();
    if (name != exact && EqualsIgnoreCase(name, exact)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The first file reached from folder through parts[i..]; "" when there is none.
std::string Resolve(const std::string& folder, const std::vector<std::string>& parts,
                    std::size_t i) {
  const bool last = i + 1 == parts.size();
  auto reaches = [&](const std::string& candidate) -> std::string {
    if (last) return IsRegularFile(candidate) ? candidate : std::string();
    return IsDirectory(candidate) ? Resolve(candidate, parts, i + 1) : std::string();
  };
  const std::string& part = parts[i];
  if (std::string found = reaches(Join(folder, part)); !found.empty()) return found;
  if (part == "." || part == "..") return {};
  for (const std::string& name : OtherSpellings(folder, part))
    if (std::string found = reaches(Join(folder, name)); !found.empty()) return found;
  return {};
}

}  // namespace

std::string ResolvePathIgnoringCase(const std::string& path) {
  std::vector<std::string> parts = Components(path);
  if (parts.empty()) return {};
  return Resolve(path.starts_with('/') ? "/" : "", parts, 0);
}

}  // namespace korvante
