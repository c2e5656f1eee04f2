// Loading a source for a command-line run, with the command line's error reports.
#pragma once

#include <string>

#include "cli/file_reporter.h"
#include "cli/input_files.h"
#include "model/conversion.h"
#include "platform/file_identity.h"

namespace korvante::cli {

enum class LoadResult { Shown, Unreadable, NotShown };

// Loads bytes into conversion as the Load command loads a file, except that the bytes are
// freed once split, the text of a shown source holds its lines alone (SourceLines empty)
// and keeps no colours. A source that is not shown is reported ("FILE: not a numbered
// Natural source", SYSTRANS).
LoadResult LoadFromBytes(Conversion& conversion, FileReporter& reporter, std::string bytes);

// The bytes of a file, or of standard input; asRead is set for a file. FileError when
// it cannot be read.
std::string ReadInput(const InputFile& input, FileIdentity& asRead);

// Reads the input and loads it; "FILE: Cannot open file FILE: reason" when it cannot be
// read.
LoadResult ReadAndLoad(Conversion& conversion, FileReporter& reporter, const InputFile& input);

}  // namespace korvante::cli
