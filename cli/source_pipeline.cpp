#include "cli/source_pipeline.h"

#include "app/source_loading.h"
#include "platform/files.h"

namespace korvante::cli {

std::optional<int> LoadSource(Workspace& ws, CliDialogs& dialogs, const std::string& path) {
  ws.currentFileName = path;
  try {
    LoadSourceFile(ws, dialogs, path);
  } catch (const FileError& error) {
    dialogs.ReportBare(error.what());
    return 2;
  }
  if (ws.isSystransFile) {
    dialogs.Report(kSystransMessage);
    return 2;
  }
  if (!ws.isNumberedSource) {
    dialogs.Report("not a numbered Natural source");
    return 2;
  }
  return std::nullopt;
}

}  // namespace korvante::cli
