// Start-up automation after the start-up file was loaded.
#include "app/startup_automation.h"

#include "analysis/source_loading.h"
#include "app/main_window_commands.h"
#include "conversion/template_run.h"
#include "platform/files.h"
#include "platform/string_list.h"
#include "saving/saving.h"
#include "settings/read_settings.h"
#include "settings/settings_file.h"

namespace korvante {

void RunStartupAutomation(Workspace& ws, Dialogs& dialogs) {
  std::optional<std::vector<std::string>> lines;
  try {
    lines = ReadSettingsFileLines();
  } catch (const FileError& error) {
    dialogs.ShowError(error.what());
    return;
  }
  if (!lines) return;
  Settings settings = ReadSettings(*lines, ws.lineLengthThreshold);
  ws.automaticSave = settings.automaticSave;
  ws.defaultTemplateFile = settings.defaultTemplateFile;
  ws.lineLengthThreshold = settings.lineLengthThreshold;
  ws.automateDefaultTemplates = settings.automateDefaultTemplates;

  if (ws.defaultTemplateFile.empty()) return;
  std::string templateFile;
  try {
    templateFile = FindDefaultTemplateFile(ws.defaultTemplateFile);
  } catch (const FileError& error) {
    dialogs.ShowError(error.what());
    return;
  }
  ws.templateLines = SplitLines(ReadFileBytes(templateFile, ReadAs::TemplateFile));
  if (ws.templateLines.empty()) return;

  ws.templateTable.Clear();
  if (!LoadTemplates(ws)) {
    ws.templateLines.clear();
    ws.templateTable.Clear();
    return;
  }
  UpdateCaption(ws);
  if (!ws.currentFileName.empty() && ws.automateDefaultTemplates) {
    TemplatesApplyClick(ws, dialogs);
    // An unattended run does not stop at a box for a source it could not show.
    if (ws.automaticSave && !IsLoadedButNotShown(ws)) SaveButtonClick(ws, dialogs);
  } else {
    ws.controls.fileAutomate.enabled = ws.startupFile.empty();
  }
}

}  // namespace korvante
