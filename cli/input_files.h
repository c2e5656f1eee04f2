// The files a command-line run works on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/folders.h"

namespace korvante::cli {


struct InputFile {
  std::string path;
  // Where it goes below an output directory: its path below the directory given on the
  // command line (LIB1/PGM1.NSP), or the bare name of a file named itself.
  std::string outputName;
  std::optional<FileId> id;  // set by KeepEachFileOnce
  bool standardInput = false;  // path is then only the name messages give it
};

// What messages call standard input when no name is given for it.
inline constexpr const char* kStandardInputName = "<stdin>";

// What a walk of the folders found besides their files.
struct WalkNotes {
  std::vector<std::string> unreadable;       // "Cannot open folder DIR: reason"
  std::vector<std::string> linksPassedOver;  // links to files found in a folder
  std::vector<std::string> subfoldersLeft;   // folders named without recursive that hold folders
};

// Each input that is a directory stands for its ordinary files in name order (hidden
// names, beginning with ".", left out), and with recursive for those of its folders too;
// any other input stands for itself. A folder named without recursive whose folders are
// left out is noted. Links found in a folder are not followed, to a
// folder or to a file: they may lead out of the tree. A folder that cannot be read is
// left out. The folder skip ("" for none), where the results go, is never walked into:
// a run's results are not its next sources.
std::vector<InputFile> ExpandInputs(const std::vector<std::string>& inputs, bool recursive,
                                    const std::string& skip, WalkNotes& notes);

// Sets each file's id and keeps only the first of the inputs that are one file, named in
// two spellings, by a link, or by a second hard link; returns "FILE: the same file as
// FIRST; converted once" for each input left out, in order.
std::vector<std::string> KeepEachFileOnce(std::vector<InputFile>& files);

}  // namespace korvante::cli
