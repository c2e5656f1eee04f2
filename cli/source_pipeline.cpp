/*
 * Turns one input into a loaded conversion, or into a report and a LoadResult that says why not.
 * ReadAndLoad passes the bytes from ReadInput straight to LoadFromBytes and catches a FileError
 * from either.
 */
#include "cli/source_pipeline.h"

#include "analysis/source_loading.h"
#include "platform/files.h"

namespace korvante::cli {

LoadResult LoadFromBytes(Conversion& conversion, FileReporter& reporter, std::string bytes) {
  conversion.sourceText.KeepNoColours();  // nothing shows the command line's text
  switch (LoadOwnedSource(conversion, std::move(bytes))) {
    case LoadOutcome::Shown:
      return LoadResult::Shown;
    case LoadOutcome::Systrans:
      reporter.Report(kSystransMessage);
      return LoadResult::NotShown;
    case LoadOutcome::NotNumbered:
      // Leaves the switch for the report below, which also covers an outcome that has no case
      // here.
      break;
  }
  reporter.Report("not a numbered Natural source");
  return LoadResult::NotShown;
}

std::string ReadInput(const InputFile& input, FileIdentity& asRead) {
  return input.standardInput ? ReadStandardInput() : ReadFileBytes(input.path, asRead);
}

LoadResult ReadAndLoad(Conversion& conversion, FileReporter& reporter, const InputFile& input) {
  try {
    // ReadInput requires somewhere to put the identity, which is dropped here.
    FileIdentity unused;
    return LoadFromBytes(conversion, reporter, ReadInput(input, unused));
  } catch (const FileError& error) {
    reporter.Report(error);
    return LoadResult::Unreadable;
  }
}

}  // namespace korvante::cli
