#include "cli/input_files.h"

#include <algorithm>
#include <map>

#include "platform/files.h"
#include "platform/folders.h"

namespace korvante::cli {

namespace {

// The names a folder holds, by kind, each in name order; hidden names left out. A link
// is never entered or read: only a link to a file is kept, to be told about.
struct FolderEntries {
  std::vector<std::string> files;
  std::vector<std::string> folders;
  std::vector<std::string> fileLinks;
};

FolderEntries EntriesOf(const std::string& directory) {
  FolderEntries entries;
  for (FolderEntry& entry : ListFolder(directory)) {
    if (entry.name[0] == '.') continue;
    if (entry.kind == EntryKind::File)
      entries.files.push_back(std::move(entry.name));
    else if (entry.kind == EntryKind::Folder)
      entries.folders.push_back(std::move(entry.name));
    else if (entry.kind == EntryKind::Link && IsRegularFile(JoinPath(directory, entry.name)))
      entries.fileLinks.push_back(std::move(entry.name));
  }
  return entries;
}

// below is the folder's path below the directory given ("" for that directory itself).
void AddDirectory(const std::string& directory, const std::string& below, bool recursive,
                  const std::optional<FileId>& skip, std::vector<InputFile>& files, WalkNotes& notes) {
  // A folder that cannot be listed, or whose entries cannot be looked at, would otherwise
  // look empty, and its files would be left out without a word.
  if (auto why = WhyFolderCannotBeRead(directory)) {
    notes.unreadable.push_back("Cannot open folder " + directory + ": " + *why);
    return;
  }
  auto under = [&below](const std::string& name) { return below.empty() ? name : JoinPath(below, name); };
  FolderEntries entries = EntriesOf(directory);
  for (const auto& name : entries.files) files.push_back({JoinPath(directory, name), under(name), {}});
  for (const auto& name : entries.fileLinks) notes.linksPassedOver.push_back(JoinPath(directory, name));
  for (const auto& name : entries.folders) {
    const std::string folder = JoinPath(directory, name);
    if (skip && FileIdOf(folder) == skip) continue;
    if (!recursive) {
      notes.subfoldersLeft.push_back(directory);
      return;
    }
    AddDirectory(folder, under(name), recursive, skip, files, notes);
  }
}

}  // namespace

std::vector<InputFile> ExpandInputs(const std::vector<std::string>& inputs, bool recursive,
                                    const std::string& skip, WalkNotes& notes) {
  const std::optional<FileId> skipped = FileIdOf(skip);
  std::vector<InputFile> files;
  for (const auto& input : inputs) {
    if (IsDirectory(input))
      AddDirectory(input, "", recursive, skipped, files, notes);
    else
      files.push_back({input, FileNameOf(input), {}});
  }
  return files;
}

std::vector<std::string> KeepEachFileOnce(std::vector<InputFile>& files) {
  std::map<FileId, std::string> firstNamed;
  std::vector<std::string> notes;
  std::vector<InputFile> kept;
  kept.reserve(files.size());
  for (auto& file : files) {
    file.id = FileIdOf(file.path);
    if (file.id) {
      auto [first, added] = firstNamed.try_emplace(*file.id, file.path);
      if (!added) {
        notes.push_back(file.path + ": the same file as " + first->second + "; converted once");
        continue;
      }
    }
    kept.push_back(std::move(file));
  }
  files = std::move(kept);
  return notes;
}

}  // namespace korvante::cli
