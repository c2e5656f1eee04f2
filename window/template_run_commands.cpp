// The template commands over the template run.
#include "window/template_run_commands.h"

#include "conversion/statement_rows.h"
#include "window/edit_commands.h"
#include "window/label_editor.h"
#include "window/undo_commands.h"

namespace korvante {

std::string TemplateRunStatus(const TemplateRunResult& result) {
  auto statements = [](std::size_t count) {
    return std::to_string(count) + (count == 1 ? " statement" : " statements");
  };
  std::string status = "Templates Apply: " + statements(static_cast<std::size_t>(result.labelled)) + " labelled";
  if (!result.notLabelled.empty()) status += "; " + statements(result.notLabelled.size()) + " left unlabelled";
  if (!result.tooLarge.empty())
    status += "; " + statements(result.tooLarge.size()) + " not labelled, the text would grow too large";
  return status + OverflowStatus(result.overflowed);
}

TemplateRunResult TemplatesApplyClick(Workspace& ws, Dialogs& dialogs) {
  if (ws.conversion.refGrid.RowCount() <= 1) return {};
  ConversionSnapshot before = TakeSnapshot(ws);
  dialogs.SetBusyCursor(true);
  // The window keeps painting between labels; the commands that arrive wait their turn.
  TemplateRunResult result = RunTemplates(ws.conversion, [&dialogs] { dialogs.ProcessPendingEvents(); });
  dialogs.SetBusyCursor(false);
  // The editor was last opened on the last row a label was generated for; the caret
  // stands where the last Apply left it.
  if (const int last = result.lastRow; last >= 0) {
    ws.conversion.refGrid.SetCurrentRow(last);
    ws.activeStatementRow = last;
    ScrollToRowLine(ws, last);
  }
  if (result.lastLabelledRow >= 0) ShowCaretAtRow(ws, result.lastLabelledRow);
  CloseLabelEditor(ws);
  ws.controls.status = TemplateRunStatus(result);
  if (result.labelled > 0) RecordStep(ws, "Templates Apply", std::move(before));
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
  // Refused, the label stays in the open editor.
  if (ApplyButtonClick(ws, dialogs, Sender::None).status == ApplyOutcome::Status::TooLarge) {
    ShowTooLarge(ws, dialogs);
    return;
  }
  CloseLabelEditor(ws);
}

}  // namespace korvante
