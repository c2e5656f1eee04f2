// The template commands over the template run.
#include "window/template_run_commands.h"

#include "conversion/statement_rows.h"
#include "window/edit_commands.h"
#include "window/label_editor.h"

namespace korvante {

TemplateRunResult TemplatesApplyClick(Workspace& ws, Dialogs& dialogs) {
  if (ws.conversion.refGrid.RowCount() <= 1) return {};
  dialogs.SetBusyCursor(true);
  // The window keeps painting between labels; the commands that arrive wait their turn.
  TemplateRunResult result = RunTemplates(ws.conversion, [&dialogs] { dialogs.ProcessPendingEvents(); });
  dialogs.SetBusyCursor(false);
  if (const int last = result.lastLabelledRow; last >= 0) {
    ws.conversion.refGrid.SetCurrentRow(last);
    ws.activeStatementRow = last;
    ScrollToRowLine(ws, last);
    ShowCaretAtRow(ws, last);
  }
  CloseLabelEditor(ws);
  std::string message = TemplateRunMessage(result);
  if (!message.empty()) dialogs.Message(message, "WARNING !!");
  return result;
}

void PopupGenerateClick(Workspace& ws, Dialogs&) {
  const int statement = ws.activeStatementRow;
  if (!IsStatementRow(ws.conversion.refGrid, statement)) return;
  ScrollToRowLine(ws, statement);
  std::string label = GeneratedLabel(ws.conversion, statement);
  OpenLabelEditor(ws, label.empty() ? ws.conversion.refGrid.Row(statement).label : label);
}

void PopupAutomaticClick(Workspace& ws, Dialogs& dialogs) {
  PopupGenerateClick(ws, dialogs);
  const int statement = ws.activeStatementRow;
  if (!IsStatementRow(ws.conversion.refGrid, statement)) return;
  if (ws.controls.labelEdit.caption == ws.conversion.refGrid.Row(statement).label) return;
  ApplyButtonClick(ws, dialogs, Sender::None);
  CloseLabelEditor(ws);
}

}  // namespace korvante
