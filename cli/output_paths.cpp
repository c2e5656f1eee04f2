/*
 * Builds the paths results are written to and looks for clashes among them. SharedTarget pairs
 * targets with files by index, so both lists must keep the same order. It compares targets as
 * normalised text, without asking the disk, while TargetThatIsASource compares file ids.
 */
#include "cli/output_paths.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "platform/files.h"

namespace korvante::cli {

std::vector<std::string> PathsInDirectory(const std::vector<InputFile>& files, const std::string& directory) {
  std::vector<std::string> paths;
  paths.reserve(files.size());
  for (const auto& file : files) paths.push_back(JoinPath(directory, file.outputName));
  return paths;
}

std::string SharedTarget(const std::vector<InputFile>& files, const std::vector<std::string>& targets) {
  std::map<std::string, std::size_t> firstWriter;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (targets[i].empty()) continue;
    // The map keeps the index of the first writer: with targets out/A, out/B and out/./A, the
    // third finds index 0, and the message names files[2], then files[0].
    auto [at, added] = firstWriter.try_emplace(std::filesystem::path(targets[i]).lexically_normal().string(), i);
    if (!added) return files[i].path + ": " + files[at->second].path + " is written to " + targets[i] + " already";
  }
  return {};
}

std::string TargetThatIsASource(const std::vector<InputFile>& files, const std::vector<std::string>& targets) {
  std::map<FileId, const std::string*> sources;
  for (const auto& file : files)
    if (file.id) sources.try_emplace(*file.id, &file.path);
  for (const auto& target : targets) {
    auto id = FileIdOf(target);
    if (!id) continue;
    if (auto source = sources.find(*id); source != sources.end())
      return "-o would write over the source " + *source->second + " (as " + target + "); to convert in place, use -i";
  }
  return {};
}

void CreateParentFolders(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent path, so there is nothing to create.
  if (parent.empty()) return;
  std::error_code error;
  // Folders that already exist set no error.
  std::filesystem::create_directories(parent, error);
  if (error) throw FileError("Cannot create folder " + parent.string() + ": " + error.message());
}

}  // namespace korvante::cli
