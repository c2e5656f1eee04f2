// Start-up sequence and the File menu's own commands.
#include "app/main_window_commands.h"

#include "analysis/source_loading.h"
#include "app/startup_automation.h"
#include "model/text.h"
#include "platform/files.h"
#include "window/label_editor.h"
#include "window/source_commands.h"

namespace korvante {

std::string StartupFileFromArguments(const std::vector<std::string>& words) {
  std::string joined;
  // An unquoted path with a blank arrives as several words: "my" and "source.txt" become "my
  // source.txt" again. A run of several blanks comes back as one.
  for (std::size_t i = 0; i < words.size(); ++i) joined += (i ? " " : "") + words[i];
  std::string path = Trim(joined);
  return !path.empty() && PathExists(path) ? path : std::string();
}

void CreateMainWindow(Workspace& ws, const std::string& startupFile) {
  ws.startupFile = startupFile;
  // ArrangeControls reads this flag to choose the Save button's width and captions, so it must be
  // set before the first layout.
  ws.startedWithFile = !startupFile.empty();
  ws.automaticSave = false;
}

void FormActivate(Workspace& ws, Dialogs& dialogs) {
  ws.conversion.templateLines.clear();
  ws.conversion.templateTable.Clear();
  ws.currentFileName.clear();
  ShowNothing(ws);
  ws.conversion.definedLabelCount = 0;
  ws.conversion.existingLabels.Clear();

  if (!ws.startupFile.empty()) {
    auto& c = ws.controls;
    ws.currentFileName = ws.startupFile;
    c.fileClear.enabled = false;
    // FileMenuClick copies the button's state, so this also disables File > Load.
    c.loadButton.enabled = c.loadButton.visible = false;
    LoadSourceFile(ws, dialogs, ws.currentFileName);
    c.actionMenu.enabled = c.actionMenu.visible = true;
    // Must follow the load, which sets the flag tested here; Save stays hidden when there is no
    // text to write.
    c.saveButton.enabled = c.saveButton.visible = !IsLoadedButNotShown(ws.conversion);
  }
  // Runs with or without a start-up file, and after the load so that it finds the source in place.
  RunStartupAutomation(ws, dialogs);
}

// The buttons hold the state and the menu entries copy it on each click, so other code needs to
// switch only the buttons.
void FileMenuClick(Workspace& ws) {
  auto& c = ws.controls;
  c.fileLoad.enabled = c.loadButton.enabled;
  c.fileSave.enabled = c.saveButton.enabled;
}

void FileClearClick(Workspace& ws) {
  ws.currentFileName.clear();
  ShowNothing(ws);  // the label editor stays open, but has no statement left
  // Reset by hand together with the labels below, as the two are otherwise brought into line only
  // by CollectExistingLabels during a load.
  ws.conversion.definedLabelCount = 0;
  SetLabelEditText(ws, "");
  ws.conversion.existingLabels.Clear();
  ws.controls.loadButton.enabled = ws.controls.loadButton.visible = true;
}

}  // namespace korvante
