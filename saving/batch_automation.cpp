// Batch conversion of a folder through the window's own load and template run.
#include "saving/batch_automation.h"

#include "analysis/source_loading.h"
#include "platform/files.h"
#include "saving/saving.h"
#include "window/source_commands.h"
#include "window/template_run_commands.h"
#include "window/undo_commands.h"

namespace korvante {

BatchResult FileAutomateClick(Workspace& ws, Dialogs& dialogs, const BatchProgress& progress) {
  if (!MayDiscardChanges(ws, dialogs, "Automate")) return {};
  auto source = dialogs.ChooseDirectory("Select source directory");
  if (!source) return {};
  auto destination = dialogs.ChooseDirectory("Select destination directory");
  if (!destination) return {};

  auto names = ListDirectoryFiles(*source);
  BatchResult result{static_cast<int>(names.size()), 0, {}};
  auto& save = ws.controls.saveButton;
  const bool saveOffered = save.enabled;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (progress) progress(static_cast<int>(i) + 1, static_cast<int>(names.size()), names[i]);
    ws.currentFileName = JoinPath(*source, names[i]);
    LoadSourceFile(ws, dialogs, ws.currentFileName);  // a failure leaves Save withdrawn
    TemplatesApplyClick(ws, dialogs);
    if (IsLoadedButNotShown(ws.conversion)) continue;
    // Into the source folder the file loaded is written over: as Save writes it.
    const std::string target = JoinPath(*destination, names[i]);
    if (target == ws.currentFileName) {
      if (!WriteOverLoadedFile(ws, dialogs)) continue;
    } else {
      WriteFileAtomic(target, ws.conversion.sourceText.Text());
    }
    ++result.written;
    if (ws.conversion.unnumberedLineCount > 0) result.withLinesLeftOut.push_back(names[i]);
  }
  ws.history.Clear();
  EditMenuClick(ws);
  // Save stays as it was before the run, unless the last file is not shown.
  if (!names.empty()) save.enabled = save.visible = saveOffered && !IsLoadedButNotShown(ws.conversion);
  return result;
}

}  // namespace korvante
