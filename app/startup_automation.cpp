// Start-up automation after the start-up file was loaded.
#include "app/startup_automation.h"

#include "analysis/source_loading.h"
#include "app/main_window_commands.h"
#include "model/string_list.h"
#include "platform/files.h"
#include "saving/saving.h"
#include "settings/read_settings.h"
#include "settings/settings_file.h"
#include "window/source_commands.h"
#include "window/template_run_commands.h"

namespace korvante {

void RunStartupAutomation(Workspace& ws, Dialogs& dialogs) {
  std::optional<std::vector<std::string>> lines;
  try {
    lines = ReadSettingsFileLines();
  } catch (const FileError& error) {
    dialogs.ShowError(error.what());
    return;
  }
  // Without a settings file the workspace keeps the values it has and no templates are loaded.
  if (!lines) return;
  Settings settings = ReadSettings(*lines, ws.conversion.lineLengthThreshold);
  // The settings are stored before the templates are looked for, so they hold even when a later
  // step returns early.
  ws.automaticSave = settings.automaticSave;
  ws.defaultTemplateFile = settings.defaultTemplateFile;
  ws.conversion.lineLengthThreshold = settings.lineLengthThreshold;
  ws.automateDefaultTemplates = settings.automateDefaultTemplates;

  if (ws.defaultTemplateFile.empty()) return;
  std::string templateFile;
  try {
    templateFile = FindDefaultTemplateFile(ws.defaultTemplateFile);
  } catch (const FileError& error) {
    dialogs.ShowError(error.what());
    return;
  }
  ws.conversion.templateLines = SplitLines(ReadFileBytes(templateFile, ReadAs::TemplateFile));
  if (ws.conversion.templateLines.empty()) return;

  ws.conversion.templateTable.Clear();
  if (!LoadTemplates(ws.conversion)) {
    // Lines and table are emptied together, so a failed load leaves no part of the templates
    // behind.
    ws.conversion.templateLines.clear();
    ws.conversion.templateTable.Clear();
    return;
  }
  UpdateCaption(ws);
  // Applying needs both a loaded file and the setting. Otherwise the templates stay ready for use,
  // and the batch entry is enabled only if the program was started without a file.
  if (!ws.currentFileName.empty() && ws.automateDefaultTemplates) {
    TemplatesApplyClick(ws, dialogs);
    // An unattended run does not stop at a box for a source it could not show.
    if (ws.automaticSave && !IsLoadedButNotShown(ws.conversion)) SaveButtonClick(ws, dialogs);
  } else {
    ws.controls.fileAutomate.enabled = ws.startupFile.empty();
  }
}

}  // namespace korvante
