// The files a command-line run works on.
#pragma once

#include <string>
#include <vector>

namespace korvante::cli {

struct InputFile {
  std::string path;
  // Where it goes below an output directory: its path below the directory given on the
  // command line (LIB1/PGM1.NSP), or the bare name of a file named itself.
  std::string outputName;
};

// Each input that is a directory stands for its ordinary files in name order (hidden
// names, beginning with ".", left out), and with recursive for those of its folders too;
// any other input stands for itself. A folder that cannot be read is left out, and
// "Cannot open folder DIR: reason" added to unreadable. The folder skip ("" for none),
// where the results go, is never walked into: a run's results are not its next sources.
std::vector<InputFile> ExpandInputs(const std::vector<std::string>& inputs, bool recursive,
                                    const std::string& skip, std::vector<std::string>& unreadable);

}  // namespace korvante::cli
