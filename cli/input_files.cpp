#include "cli/input_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/files.h"

namespace korvante::cli {

namespace {

// A folder reached through a symbolic link is not entered, so a link back to an
// ancestor cannot make the walk endless.
bool IsRealDirectory(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<std::string> SubdirectoriesOf(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(directory.c_str())) {
    while (dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      // The entry's own type spares a look at every file; a file system that does not
      // tell is asked.
      const bool folder = entry->d_type == DT_DIR ||
                          (entry->d_type == DT_UNKNOWN && IsRealDirectory(JoinPath(directory, name)));
      if (!name.empty() && name[0] != '.' && folder) names.push_back(name);
    }
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A folder as the file system knows it, whatever path leads there.
struct FolderId {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FolderId&) const = default;
};

std::optional<FolderId> IdOf(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return {};
  return FolderId{info.st_dev, info.st_ino};
}

// below is the folder's path below the directory given ("" for that directory itself).
void AddDirectory(const std::string& directory, const std::string& below, bool recursive,
                  const std::optional<FolderId>& skip, std::vector<InputFile>& files,
                  std::vector<std::string>& unreadable) {
  // A folder that cannot be listed, or whose entries cannot be looked at, would otherwise
  // look empty, and its files would be left out without a word.
  if (::access(directory.c_str(), R_OK | X_OK) != 0) {
    unreadable.push_back("Cannot open folder " + directory + ": " + std::strerror(errno));
    return;
  }
  auto under = [&below](const std::string& name) { return below.empty() ? name : JoinPath(below, name); };
  for (const auto& name : ListDirectoryFiles(directory))
    files.push_back({JoinPath(directory, name), under(name)});
  if (!recursive) return;
  for (const auto& name : SubdirectoriesOf(directory)) {
    const std::string folder = JoinPath(directory, name);
    if (skip && IdOf(folder) == skip) continue;
    AddDirectory(folder, under(name), recursive, skip, files, unreadable);
  }
}

}  // namespace

std::vector<InputFile> ExpandInputs(const std::vector<std::string>& inputs, bool recursive,
                                    const std::string& skip, std::vector<std::string>& unreadable) {
  const std::optional<FolderId> skipped = IdOf(skip);
  std::vector<InputFile> files;
  for (const auto& input : inputs) {
    if (IsDirectory(input))
      AddDirectory(input, "", recursive, skipped, files, unreadable);
    else
      files.push_back({input, FileNameOf(input)});
  }
  return files;
}

}  // namespace korvante::cli
