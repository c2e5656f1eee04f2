// Paths as the system spells them: their separators and roots, joined and split. On
// POSIX a path separates its names with "/"; on Windows with "\" or "/", after a root
// such as "C:\", "C:" or "\\server\share\".
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace korvante {

// c separates two names of a path.
bool IsPathSeparator(char c);

// The length of path's root, the part above its first name: "/" (POSIX); "C:\", "C:",
// "\", "\\server\share\" (Windows); 0 for a relative path.
std::size_t PathRootLength(const std::string& path);

// directory and name joined with one separator ("/"); directory as it is when it ends in
// a separator or is a root that needs none ("C:").
std::string JoinPath(const std::string& directory, const std::string& name);

// The last component of path: the name after its last separator or its root.
std::string FileNameOf(const std::string& path);

// The folder that holds path's last component: "." for a bare name, the root for a name
// right below it.
std::string FolderOf(const std::string& path);

// The names of path below its root, in order; empty ones ("a//b") left out.
std::vector<std::string> PathNames(const std::string& path);

// A path's text in the program is UTF-8 (on POSIX: the bytes as they are); these turn it
// into std::filesystem's path and back without another character set in between.
std::filesystem::path FilesystemPath(const std::string& path);
std::string PathText(const std::filesystem::path& path);

}  // namespace korvante
