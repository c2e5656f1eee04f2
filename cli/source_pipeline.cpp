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
      break;
  }
  reporter.Report("not a numbered Natural source");
  return LoadResult::NotShown;
}

LoadResult ReadAndLoad(Conversion& conversion, FileReporter& reporter, const std::string& path) {
  try {
    return LoadFromBytes(conversion, reporter, ReadFileBytes(path));
  } catch (const FileError& error) {
    reporter.ReportBare(error.what());
    return LoadResult::Unreadable;
  }
}

}  // namespace korvante::cli
