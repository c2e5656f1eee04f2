// Where the results of a run go, checked before anything is written.
#pragma once

#include <string>
#include <vector>

#include "cli/input_files.h"

namespace korvante::cli {

// DIR/<output name> for each file: a tree given on the command line is mirrored below DIR.
std::vector<std::string> PathsInDirectory(const std::vector<InputFile>& files, const std::string& directory);

// "SRC2: SRC1 is written to TARGET already" for the first two sources whose targets are
// the same file (compared as written, "a/./b" and "a/b" alike), "" when every target is
// its own. Empty targets are not compared.
std::string SharedTarget(const std::vector<InputFile>& files, const std::vector<std::string>& targets);

// "-o would write over the source SRC (as TARGET); to convert in place, use -i" for the
// first target that is one of the sources, the same file however it is spelt (links
// followed, a second hard link alike); "" when none is. The files' ids must be set.
std::string TargetThatIsASource(const std::vector<InputFile>& files, const std::vector<std::string>& targets);

// Creates the folders above path that are missing; FileError "Cannot create folder F: reason".
void CreateParentFolders(const std::string& path);

}  // namespace korvante::cli
