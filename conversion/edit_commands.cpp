// Opening the label editor, with the quick apply of a generated label.
#include "conversion/edit_commands.h"

#include "conversion/apply.h"
#include "conversion/label_editor.h"
#include "conversion/statement_rows.h"
#include "templates/label_generation.h"

namespace korvante {

// Finds the statement of the current grid row, puts its label or a generated one into the editor,
// and can apply that at once. The active statement row and the editor's text are set before
// ApplyButtonClick, which is handed neither. A row without a statement leaves everything as it
// was.
void RefGridDblClick(Workspace& ws, Dialogs& dialogs, Sender sender) {
  const StringGrid& grid = ws.refGrid;
  const int row = grid.CurrentRow();
  const int statement = StatementRowOf(grid, row);
  if (statement < 0) return;
  ws.activeStatementRow = statement;

  KeyState keys;
  if (sender == Sender::User && !ws.templateTable.Empty()) keys = dialogs.Keys();

  // Takes the clicked row, not the statement's, so a reference is shown on its own line.
  ScrollToRowLine(ws, row);
  SetLabelEditText(ws, "");
  ws.controls.labelEdit.visible = false;
  ws.controls.labelCaption.visible = false;

  std::string text = grid.Row(statement).label;
  bool generated = false;
  if (keys.shift && IsNumberedLabel(text)) {
    std::string label = GenerateLabel(ws.templateTable, ws.existingLabels,
                                      CodeText(grid, ws.sourceText, statement));
    if (!label.empty()) {
      text = label;
      generated = true;
    }
  }
  OpenLabelEditor(ws, text);

  // Without generated, an empty result of GenerateLabel would apply the label the row already
  // shows.
  if (keys.shift && keys.ctrl && generated) {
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
}

}  // namespace korvante
