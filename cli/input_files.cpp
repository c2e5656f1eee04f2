#include "cli/input_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "platform/files.h"

namespace korvante::cli {

namespace {

// The type of an entry as lstat tells it, for a file system whose listing does not.
unsigned char EntryType(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return DT_UNKNOWN;
  if (S_ISREG(info.st_mode)) return DT_REG;
  if (S_ISDIR(info.st_mode)) return DT_DIR;
  if (S_ISLNK(info.st_mode)) return DT_LNK;
  return DT_UNKNOWN;
}

// The names a folder holds, by kind, each in name order; hidden names left out. A link
// is never entered or read: only a link to a file is kept, to be told about.
struct FolderEntries {
  std::vector<std::string> files;
  std::vector<std::string> folders;
  std::vector<std::string> fileLinks;
};

FolderEntries EntriesOf(const std::string& directory) {
  FolderEntries entries;
  if (DIR* dir = ::opendir(directory.c_str())) {
    while (dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      if (name.empty() || name[0] == '.') continue;
      const std::string path = JoinPath(directory, name);
      // The entry's own type spares a look at every file.
      const unsigned char type = entry->d_type == DT_UNKNOWN ? EntryType(path) : entry->d_type;
      if (type == DT_REG)
        entries.files.push_back(std::move(name));
      else if (type == DT_DIR)
        entries.folders.push_back(std::move(name));
      else if (type == DT_LNK && IsRegularFile(path))
        entries.fileLinks.push_back(std::move(name));
    }
    ::closedir(dir);
  }
  for (auto* names : {&entries.files, &entries.folders, &entries.fileLinks}) std::sort(names->begin(), names->end());
  return entries;
}

// below is the folder's path below the directory given ("" for that directory itself).
void AddDirectory(const std::string& directory, const std::string& below, bool recursive,
                  const std::optional<FileId>& skip, std::vector<InputFile>& files, WalkNotes& notes) {
  // A folder that cannot be listed, or whose entries cannot be looked at, would otherwise
  // look empty, and its files would be left out without a word.
  if (::access(directory.c_str(), R_OK | X_OK) != 0) {
    notes.unreadable.push_back("Cannot open folder " + directory + ": " + std::strerror(errno));
    return;
  }
  auto under = [&below](const std::string& name) { return below.empty() ? name : JoinPath(below, name); };
  FolderEntries entries = EntriesOf(directory);
  for (const auto& name : entries.files) files.push_back({JoinPath(directory, name), under(name), {}});
  for (const auto& name : entries.fileLinks) notes.linksPassedOver.push_back(JoinPath(directory, name));
  if (!recursive) return;
  for (const auto& name : entries.folders) {
    const std::string folder = JoinPath(directory, name);
    if (skip && FileIdOf(folder) == skip) continue;
    AddDirectory(folder, under(name), recursive, skip, files, notes);
  }
}

}  // namespace

std::optional<FileId> FileIdOf(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return {};
  return FileId{info.st_dev, info.st_ino};
}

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
