// Folders and the entries in them, as the file system tells them: the one folder lister
// every caller uses, file identity, and why a folder or an entry cannot be used.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvante {

// What an entry is, links not followed.
enum class EntryKind { File, Folder, Link, Other };

struct FolderEntry {
  std::string name;
  EntryKind kind;
};

// Every entry of a folder but "." and "..", hidden ones included, in name order; none
// when the folder cannot be listed.
std::vector<FolderEntry> ListFolder(const std::string& folder);

// Why the entries of a folder cannot be listed and looked at; none when they can.
std::optional<std::string> WhyFolderCannotBeRead(const std::string& folder);

// An entry of any kind stands at path; a link counts even when it leads nowhere.
bool EntryExists(const std::string& path);

// Why path leads to no entry (links followed), or why the entry cannot be read; none
// when it can.
std::optional<std::string> WhyNotReachable(const std::string& path);
std::optional<std::string> WhyNotReadable(const std::string& path);

// Why an entry that is no ordinary file cannot be read as one.
std::string WhyNoOrdinaryFile(const std::string& path);

// A file as the file system knows it, whatever path leads there.
struct FileId {
  std::uint64_t device = 0;  // the file system (on Windows the volume's serial number)
  std::uint64_t inode = 0;   // the file in it (on Windows its file index)
  auto operator<=>(const FileId&) const = default;
};

// The file or folder path leads to, links followed; none when it cannot be looked at.
std::optional<FileId> FileIdOf(const std::string& path);

}  // namespace korvante
