// Case-insensitive path resolution, one component at a time.
#include "settings/path_case.h"

#include <algorithm>
#include <optional>

#include "model/text.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/paths.h"

namespace korvante {

namespace {

// An empty folder stands for the start of a relative path, so the name is used alone and the
// result stays relative.
std::string Join(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : JoinPath(folder, name);
}

enum class LastComponent { OrdinaryFile, AnyEntry };

bool IsAnyEntry(const std::string& path) { return EntryExists(path); }

// folder/part spelt as on disk: the exact spelling when it is of the wanted kind, else
// the first other spelling in name order that is.
std::optional<std::string> Step(const std::string& folder, const std::string& part, bool last,
                                LastComponent wanted, const FolderListing& list) {
  // Something must still follow a component that is not the last, so only a folder fits there; the
  // wanted kind counts at the end alone.
  auto fits = [last, wanted](const std::string& candidate) {
    if (!last) return IsDirectory(candidate);
    return wanted == LastComponent::OrdinaryFile ? IsRegularFile(candidate) : IsAnyEntry(candidate);
  };
  if (std::string exact = Join(folder, part); fits(exact)) return exact;
  // The current folder is listed as "." but candidates are joined to the empty folder, so no "./"
  // gets into the result.
  std::vector<std::string> names = list(folder.empty() ? "." : folder);
  // A listing may come in any order; sorting makes the choice repeatable. For "readme" with
  // "Readme" and "README" on disk, "README" is tried first, capitals sorting before small letters.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names)
    if (name != part && EqualsIgnoreCase(name, part))
      if (std::string candidate = Join(folder, name); fits(candidate)) return candidate;
  return std::nullopt;
}

std::string Resolve(const std::string& path, LastComponent wanted, const FolderListing& list) {
  if (path.find('\0') != std::string::npos) return {};
  std::vector<std::string> parts = PathNames(path);
  if (parts.empty()) return {};
  // The root ("/", "C:\", "\\server\share\") is taken as it is written.
  std::string resolved = path.substr(0, PathRootLength(path));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Each choice is final. For "DATA/x.txt" with folders "Data" and "data", "Data" is entered,
    // and when it holds no match the result is "" even if "data" has one.
    std::optional<std::string> next = Step(resolved, parts[i], i + 1 == parts.size(), wanted, list);
    if (!next) return {};
    resolved = std::move(*next);
  }
  return resolved;
}

}  // namespace

std::vector<std::string> ListFolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (FolderEntry& entry : ListFolder(folder)) names.push_back(std::move(entry.name));
  return names;
}

std::string ResolvePathIgnoringCase(const std::string& path, const FolderListing& list) {
  return Resolve(path, LastComponent::OrdinaryFile, list);
}

std::string ResolveEntryIgnoringCase(const std::string& path, const FolderListing& list) {
  return Resolve(path, LastComponent::AnyEntry, list);
}

}  // namespace korvante
