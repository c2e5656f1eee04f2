// The label editor's state and its live validation.
#include "conversion/label_editor.h"

#include "analysis/label_names.h"
#include "model/text.h"

namespace korvante {

void SetLabelEditText(Workspace& ws, const std::string& text) {
  ws.controls.labelEdit.caption = text;
  LabelEditChange(ws);
}

void LabelEditChange(Workspace& ws) {
  auto& c = ws.controls;
  // Neither the label rule nor ExistingLabels minds the letter case, so the text is
  // upper-cased only once it is accepted.
  std::string_view label = TrimView(c.labelEdit.caption);
  bool acceptable = !label.empty() && label.back() == '.' && IsValidLabel(label) &&
                    !ws.existingLabels.Contains(label);
  if (acceptable) c.labelEdit.caption = UpperCase(label);
  c.applyButton.enabled = c.applyButton.visible = acceptable;
}

void OpenLabelEditor(Workspace& ws, const std::string& text) {
  auto& c = ws.controls;
  c.labelEdit.enabled = c.labelEdit.visible = true;
  SetLabelEditText(ws, text);
  c.focusLabelEdit = true;
  c.labelCaption.visible = true;
}

void ScrollToRowLine(Workspace& ws, int row) {
  ws.sourceText.ScrollToSecondVisibleLine(ws.refGrid.Row(row).line);
}

void CloseLabelEditor(Workspace& ws) {
  SetLabelEditText(ws, "");
  auto& c = ws.controls;
  c.labelEdit.enabled = c.labelEdit.visible = false;
  c.applyButton.enabled = c.applyButton.visible = false;
  c.labelCaption.visible = false;
}

}  // namespace korvante
