// Menu states, Edit and List Labels.
#include "window/menus.h"

#include <string>

#include "conversion/label_list.h"
#include "conversion/statement_rows.h"
#include "window/label_editor.h"

namespace korvante {

namespace {

void Offer(ControlState& item, bool offered) { item.enabled = item.visible = offered; }

// Makes the current row's statement row ActiveStatementRow; false when there is none.
bool ActivateCurrentStatement(Workspace& ws) {
  // Cleared before the tests, so a failed call leaves -1 rather than the row of an earlier menu,
  // which PopupEditClick would otherwise act on.
  ws.activeStatementRow = -1;
  const int current = ws.conversion.refGrid.CurrentRow();
  if (current < 1) return false;
  ws.activeStatementRow = StatementRowOf(ws.conversion.refGrid, current);
  return ws.activeStatementRow >= 0;
}

// Generate and Automate are offered for a statement without a label while templates are
// loaded; their captions name the statement either way.
void OfferGeneration(const Workspace& ws, const std::string& label, ControlState& generate,
                     ControlState& automate) {
  const bool offered = !ws.conversion.templateTable.Empty() && IsNumberedLabel(label);
  Offer(generate, offered);
  Offer(automate, offered);
  generate.caption = "Generate " + label;
  automate.caption = "Automate " + label;
}

}  // namespace

void ActionMenuClick(Workspace& ws) {
  auto& c = ws.controls;
  // These are withdrawn first, since the return below skips the code that would offer them;
  // without this, items naming an earlier statement would stay in the menu.
  for (ControlState* item : {&c.actionEdit, &c.actionSplit, &c.actionSplitAll, &c.actionGenerate,
                             &c.actionAutomatic})
    Offer(*item, false);
  if (!ActivateCurrentStatement(ws)) return;
  const std::string label = ws.conversion.refGrid.Row(ws.activeStatementRow).label;
  Offer(c.actionEdit, true);
  c.actionEdit.caption = "Edit " + label;
  OfferGeneration(ws, label, c.actionGenerate, c.actionAutomatic);
  // Judged over the whole grid, not the current row, so Split and Split All come and go together
  // whichever statement is current.
  const bool splittable = AllLabelled(ws.conversion.refGrid);  // and there is a statement row
  Offer(c.actionSplit, splittable);
  Offer(c.actionSplitAll, splittable);
  c.actionSplit.caption = "Split " + label;
  // Only enabled changes here, so a lack of labels greys List Labels rather than hiding it.
  c.actionList.enabled = !ws.conversion.existingLabels.Empty();
}

bool RefGridContextPopup(Workspace& ws) {
  if (!ActivateCurrentStatement(ws)) return false;
  auto& c = ws.controls;
  const std::string label = ws.conversion.refGrid.Row(ws.activeStatementRow).label;
  // Edit needs no Offer here: this point is reached only when a statement row was found, so just
  // its caption changes.
  c.popupEdit.caption = "Edit " + label;
  OfferGeneration(ws, label, c.popupGenerate, c.popupAutomatic);
  Offer(c.popupSplit, AllLabelled(ws.conversion.refGrid));
  c.popupSplit.caption = "Split " + label;
  return true;
}

void PopupEditClick(Workspace& ws) {
  const int row = ws.activeStatementRow;
  // The row was stored when a menu opened and may be -1 by now, as after a load; the test keeps
  // such a value from reaching Row().
  if (!IsStatementRow(ws.conversion.refGrid, row)) return;
  ScrollToRowLine(ws, row);
  OpenLabelEditor(ws, ws.conversion.refGrid.Row(row).label);
}

void ActionListClick(Workspace& ws, Dialogs& dialogs) {
  const std::vector<ListedLabel> labels = ListLabels(ws.conversion);
  if (labels.empty()) return;
  std::string text;
  for (const ListedLabel& listed : labels) {
    text += listed.label;
    // A label "R1." with line "0035" is listed as "R1. at 0035"; one without a line stands alone.
    if (listed.line) text += " at " + *listed.line;
    text += "\r\n";
  }
  const char* caption = HoldsAppliedLabels(ws.conversion) ? "Original & Converted Labels" : "Original Labels";
  dialogs.Message(text, caption);
}

}  // namespace korvante
