// Loading a source for a command-line run, with the command line's error reports.
#pragma once

#include <string>

#include "cli/file_reporter.h"
#include "model/conversion.h"

namespace korvante::cli {

enum class LoadResult { Shown, Unreadable, NotShown };

// Loads bytes into conversion as the Load command loads a file, except that the bytes are
// freed once split, the text of a shown source holds its lines alone (SourceLines empty)
// and keeps no colours. A source that is not shown is reported ("FILE: not a numbered
// Natural source", SYSTRANS).
LoadResult LoadFromBytes(Conversion& conversion, FileReporter& reporter, std::string bytes);

// Reads path and loads it; "Cannot open file FILE" when it cannot be read.
LoadResult ReadAndLoad(Conversion& conversion, FileReporter& reporter, const std::string& path);

}  // namespace korvante::cli
