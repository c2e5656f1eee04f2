// The window's loads over the conversion's.
#include "window/source_commands.h"

#include "analysis/label_names.h"
#include "analysis/reference_scan.h"
#include "analysis/source_loading.h"
#include "platform/files.h"
#include "window/undo_commands.h"

namespace korvante {

void LoadSourceFile(Workspace& ws, Dialogs& dialogs, const std::string& path) {
  ShowNothing(ws);
  FileIdentity asRead;
  std::string bytes = ReadFileBytes(path, asRead);
  ws.currentFileAsRead = asRead;
  LoadSourceBytes(ws, dialogs, bytes);
}

// The load's steps one by one, so that the SYSTRANS box stands over the text shown and
// the grid not yet filled. Save As is offered exactly when the source is shown.
void LoadSourceBytes(Workspace& ws, Dialogs& dialogs, std::string_view bytes) {
  Conversion& conversion = ws.conversion;
  SetSourceLines(conversion, std::string(bytes));
  CollectExistingLabels(conversion);
  ws.activeStatementRow = -1;
  ws.view.Reset();
  ws.history.Clear();
  EditMenuClick(ws);
  const LoadOutcome outcome = ShowSource(conversion, SourceLinesOnShow::Kept);
  ws.controls.fileSaveAs.enabled = outcome == LoadOutcome::Shown;  // Save As has the view to write
  if (outcome == LoadOutcome::Systrans) dialogs.Message(kSystransMessage, "Sorry");
  ScanReferences(conversion);
}

void LoadButtonClick(Workspace& ws, Dialogs& dialogs) {
  auto chosen = dialogs.ChooseFile(FileDialogOptions{});
  if (!chosen) {
    ws.currentFileName.clear();
    return;
  }
  LoadChosenFile(ws, dialogs, *chosen);
}

void LoadChosenFile(Workspace& ws, Dialogs& dialogs, const std::string& path) {
  // Read before the name changes: a file that cannot be read must not become the
  // target of a Save that would write the view still shown over it.
  FileIdentity asRead;
  std::string bytes = ReadFileBytes(path, asRead);
  ws.currentFileName = path;
  ws.currentFileAsRead = asRead;
  LoadSourceBytes(ws, dialogs, bytes);
  auto& c = ws.controls;
  c.actionMenu.enabled = c.actionMenu.visible = true;
  c.saveButton.enabled = c.saveButton.visible = !IsLoadedButNotShown(ws.conversion);
  c.loadButton.enabled = c.loadButton.visible = false;
}

void ShowNothing(Workspace& ws) {
  ClearSource(ws.conversion);
  ws.currentFileAsRead.reset();
  ws.activeStatementRow = -1;
  ws.view.Reset();
  ws.history.Clear();
  EditMenuClick(ws);
  ws.controls.saveButton.enabled = ws.controls.saveButton.visible = false;
  ws.controls.fileSaveAs.enabled = false;
}

}  // namespace korvante
