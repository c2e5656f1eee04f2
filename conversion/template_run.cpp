// Template runs over the reference grid.
#include "conversion/template_run.h"

#include "conversion/apply.h"
#include "conversion/edit_commands.h"
#include "conversion/label_editor.h"
#include "conversion/statement_rows.h"
#include "templates/label_generation.h"
#include "templates/template_grammar.h"

namespace korvante {

namespace {

void Append(std::string& list, const std::string& item, const char* separator) {
  if (!list.empty()) list += separator;
  list += item;
}

}  // namespace

bool LoadTemplates(Workspace& ws) {
  return FillTemplateTable(ws.templateLines, ws.templateTable).code == -1;
}

TemplateRunReport TemplatesApplyClick(Workspace& ws, Dialogs& dialogs) {
  TemplateRunReport report;
  StringGrid& grid = ws.refGrid;
  if (grid.RowCount() <= 1) return report;

  dialogs.SetBusyCursor(true);
  ws.sourceText.BeginUpdate();
  NumberingHint numbering;  // the run only adds labels, so numbers only go up
  for (int r = 1; r < grid.RowCount(); ++r) {
    ws.overflowedLines.clear();
    if (!IsNumberedLabel(grid.Row(r).label)) continue;
    std::string label = GenerateLabel(ws.templateTable, ws.existingLabels,
                                  CodeText(grid, ws.sourceText, r), &numbering);
    if (label.empty()) {
      Append(report.notLabelled, grid.Row(r).label, ", ");
      continue;
    }
    grid.SetCurrentRow(r);
    RefGridDblClick(ws, dialogs, Sender::None);
    SetLabelEditText(ws, label);
    if (ApplyButtonClick(ws, dialogs, Sender::None).status == ApplyOutcome::Status::TooLarge) {
      Append(report.tooLarge, grid.Row(r).label, ", ");
      continue;
    }
    ++report.labelled;
    if (!ws.overflowedLines.empty()) Append(report.overflowed, ws.overflowedLines, ",");
    dialogs.ProcessPendingEvents();
  }
  ws.sourceText.EndUpdate();
  dialogs.SetBusyCursor(false);

  CloseLabelEditor(ws);
  std::string message = TemplateRunMessage(report);
  if (!message.empty()) dialogs.Message(message, "WARNING !!");
  return report;
}

std::string TemplateRunMessage(const TemplateRunReport& report) {
  std::string message;
  auto paragraph = [&message](const std::string& text) {
    if (!message.empty()) message += "\r\n\r\n";
    message += text;
  };
  if (!report.notLabelled.empty()) {
    bool several = report.notLabelled.find(',') != std::string::npos;
    paragraph(several ? "Lines " + report.notLabelled + " have not been labelled."
                      : "Line " + report.notLabelled + " has not been labelled.");
  }
  if (!report.tooLarge.empty()) paragraph(TooLargeMessage(report.tooLarge));
  if (!report.overflowed.empty()) paragraph(OverflowMessage(report.overflowed));
  return message;
}

void PopupGenerateClick(Workspace& ws, Dialogs&) {
  const int statement = ws.activeStatementRow;
  if (!IsStatementRow(ws.refGrid, statement)) return;
  ScrollToRowLine(ws, statement);
  const GridRow& row = ws.refGrid.Row(statement);
  std::string label =
      GenerateLabel(ws.templateTable, ws.existingLabels, CodeText(ws.refGrid, ws.sourceText, statement));
  OpenLabelEditor(ws, label.empty() ? row.label : label);
}

void PopupAutomaticClick(Workspace& ws, Dialogs& dialogs) {
  PopupGenerateClick(ws, dialogs);
  const int statement = ws.activeStatementRow;
  if (!IsStatementRow(ws.refGrid, statement)) return;
  if (ws.controls.labelEdit.caption == ws.refGrid.Row(statement).label) return;
  ws.sourceText.BeginUpdate();
  const ApplyOutcome outcome = ApplyButtonClick(ws, dialogs, Sender::None);
  ws.sourceText.EndUpdate();
  // Refused, the label stays in the open editor.
  if (outcome.status == ApplyOutcome::Status::TooLarge) {
    dialogs.Message(TooLargeMessage(ActiveStatementNumber(ws)), "WARNING !!");
    return;
  }
  CloseLabelEditor(ws);
}

}  // namespace korvante
