// Save, Save As and the window's close.
#include "saving/saving.h"

#include <string>

#include "analysis/source_loading.h"
#include "platform/files.h"
#include "window/source_commands.h"

namespace korvante {

namespace {

FileDialogOptions SaveAsDialogOptions() {
  FileDialogOptions options;
  options.title = "Select/Create file";
  options.filters = {{"Text files (*.Txt)", "*.Txt"}, {"Any file (*.*)", "*.*"}};
  options.defaultExtension = "Txt";
  options.saving = true;
  return options;
}

// path with "." + extension added when its file name has no extension. The one place
// that adds it, whether or not the dialog did.
std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
  const std::string name = FileNameOf(path);
  if (name.empty() || name.find('.') != std::string::npos) return path;
  return path + "." + extension;
}

// The bytes of the source view, each line followed by CR LF.
void WriteSourceView(const Workspace& ws, const std::string& path) {
  WriteFileAtomic(path, ws.conversion.sourceText.Text());
}

// True when a source is shown; otherwise says that nothing is saved.
bool HasSomethingToSave(const Workspace& ws, Dialogs& dialogs, const char* command) {
  if (!IsLoadedButNotShown(ws.conversion)) return true;
  dialogs.Message(kNothingToSaveMessage, command);
  return false;
}

}  // namespace

bool WriteOverLoadedFile(Workspace& ws, Dialogs& dialogs) {
  const std::string& path = ws.currentFileName;
  const std::string text = ws.conversion.sourceText.Text();
  auto& asRead = ws.currentFileAsRead;
  try {
    asRead = asRead ? ReplaceFileAsRead(path, text, *asRead) : WriteFileAtomic(path, text);
  } catch (const FileChangedError&) {
    if (!dialogs.Confirm(ChangedSinceLoadQuestion(path), "Save")) return false;
    asRead = WriteFileAtomic(path, text);
  }
  return true;
}

void SaveButtonClick(Workspace& ws, Dialogs& dialogs) {
  if (!HasSomethingToSave(ws, dialogs, "Save")) return;
  if (!WriteOverLoadedFile(ws, dialogs)) return;
  ws.history.MarkSaved();
  ws.controls.status = "Saved " + ws.currentFileName;
  auto& c = ws.controls;
  if (ws.startedWithFile)
    c.closeRequested = true;
  else
    c.loadButton.enabled = c.loadButton.visible = true;
}

std::optional<std::string> FileSaveAsClick(Workspace& ws, Dialogs& dialogs) {
  if (!HasSomethingToSave(ws, dialogs, "Save As")) return std::nullopt;
  FileDialogOptions options = SaveAsDialogOptions();
  auto chosen = dialogs.ChooseFile(options);
  if (!chosen) return std::nullopt;
  std::string path = WithDefaultExtension(*chosen, options.defaultExtension);
  WriteSourceView(ws, path);
  // The conversions are kept in that file: closing loses nothing.
  ws.history.MarkSaved();
  ws.controls.status = "Saved " + path;
  return path;
}

bool MayDiscardChanges(Workspace& ws, Dialogs& dialogs, const std::string& command) {
  if (!ws.history.Modified() || IsLoadedButNotShown(ws.conversion)) return true;
  switch (dialogs.AskToSave(UnsavedChangesQuestion(FileNameOf(ws.currentFileName)), command)) {
    case SaveChoice::Discard:
      return true;
    case SaveChoice::Cancel:
      return false;
    case SaveChoice::Save:
      break;
  }
  if (!WriteOverLoadedFile(ws, dialogs)) return false;
  ws.history.MarkSaved();
  ws.controls.status = "Saved " + ws.currentFileName;
  return true;
}

void FormClose(Workspace& ws) {
  ws.conversion.sourceLines.clear();
  ws.conversion.existingLabels.Clear();
  ws.conversion.templateLines.clear();
  ws.conversion.templateTable.Clear();
  ws.conversion.sourceText.Clear();
  ws.conversion.refGrid.SetRowCount(1);
}

}  // namespace korvante
