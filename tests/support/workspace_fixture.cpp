/*
 * Writes the given lines to a temporary file, loads it into a workspace, and lets tests find rows
 * and apply labels through the window's own commands.
 */
#include "support/workspace_fixture.h"

#include "analysis/source_loading.h"
#include "conversion/apply.h"
#include "window/edit_commands.h"
#include "window/label_editor.h"
#include "window/source_commands.h"

namespace korvante {

std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

LoadedWorkspace::LoadedWorkspace(const std::vector<std::string>& lines) {
  std::string path = dir.Write("source.txt", CrLf(lines));
  ws.currentFileName = path;
  LoadSourceFile(ws, dialogs, path);
}

int LoadedWorkspace::RowOf(const std::string& label) const {
  // Starts at row 1, so row 0 never matches. The first exact match wins, and -1 means there is
  // none.
  for (int r = 1; r < ws.conversion.refGrid.RowCount(); ++r)
    if (ws.conversion.refGrid.Row(r).label == label) return r;
  return -1;
}

int LoadedWorkspace::Position(int row) const {
  return RowPosition(ws.conversion.refGrid, ws.conversion.sourceText, row);
}

bool LoadedWorkspace::ApplyLabel(const std::string& key, const std::string& label) {
  // The row is made active before the editor opens, and the button is looked at only after label
  // is in. An unknown key makes the active row -1.
  ws.activeStatementRow = RowOf(key);
  OpenLabelEditor(ws, label);
  if (!ws.controls.applyButton.enabled) return false;
  ApplyButtonClick(ws, dialogs, Sender::User);
  return true;
}

std::vector<std::string> TemplateKeywords(const Workspace& ws) {
  std::vector<std::string> keywords;
  for (const auto& entry : ws.conversion.templateTable) keywords.push_back(entry.text);
  return keywords;
}

}  // namespace korvante
