#include "cli/source_pipeline.h"

#include "analysis/source_loading.h"
#include "platform/files.h"

namespace korvante::cli {

LoadResult LoadFromBytes(Workspace& ws, CliDialogs& dialogs, std::string bytes) {
  ws.sourceText.KeepNoColours();  // nothing shows the command line's text
  LoadOwnedSourceBytes(ws, dialogs, std::move(bytes));
  if (ws.isSystransFile) {
    dialogs.Report(kSystransMessage);
    return LoadResult::NotShown;
  }
  if (!ws.isNumberedSource) {
    dialogs.Report("not a numbered Natural source");
    return LoadResult::NotShown;
  }
  return LoadResult::Shown;
}

LoadResult LoadSource(Workspace& ws, CliDialogs& dialogs, const std::string& path) {
  ws.currentFileName = path;
  try {
    return LoadFromBytes(ws, dialogs, ReadFileBytes(path));
  } catch (const FileError& error) {
    dialogs.ReportBare(error.what());
    return LoadResult::Unreadable;
  }
}

}  // namespace korvante::cli
