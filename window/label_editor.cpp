// The label editor's state and its live validation.
#include "window/label_editor.h"

#include "conversion/label_check.h"

namespace korvante {

void SetLabelEditText(Workspace& ws, const std::string& text) {
  ws.controls.labelEdit.caption = text;
  LabelEditChange(ws);
  ws.controls.labelRefusal.clear();  // the program's text, not the user's
}

void LabelEditChange(Workspace& ws) {
  auto& c = ws.controls;
  LabelCheck check = CheckLabel(ws.conversion, c.labelEdit.caption);
  // The normalised form is written back only once the label is acceptable, so unfinished typing
  // stays as the user left it; the refusal below is then worked out from the text as it now stands
  // in the box.
  if (check.Acceptable()) c.labelEdit.caption = check.label;
  c.applyButton.enabled = c.applyButton.visible = check.Acceptable();
  c.labelRefusal = RefusalReason(ws.conversion, c.labelEdit.caption);
}

void OpenLabelEditor(Workspace& ws, const std::string& text) {
  auto& c = ws.controls;
  c.labelEdit.enabled = c.labelEdit.visible = true;
  SetLabelEditText(ws, text);
  c.focusLabelEdit = true;
  c.labelCaption.visible = true;
}

void ScrollToRowLine(Workspace& ws, int row) {
  ws.view.ScrollToSecondVisibleLine(ws.conversion.refGrid.Row(row).line);
}

void CloseLabelEditor(Workspace& ws) {
  // Emptying comes first because it runs LabelEditChange, which sets Apply's state from its own
  // check; the lines below then hide the button whatever that check made of the empty text.
  SetLabelEditText(ws, "");
  auto& c = ws.controls;
  c.labelEdit.enabled = c.labelEdit.visible = false;
  c.applyButton.enabled = c.applyButton.visible = false;
  c.labelCaption.visible = false;
}

void ShowCaretAtRow(Workspace& ws, int row) {
  ws.view.SetCaret(RowPosition(ws.conversion.refGrid, ws.conversion.sourceText, row));
}

}  // namespace korvante
