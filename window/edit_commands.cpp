// Opening the label editor, with the quick apply of a generated label, and Apply.
#include "window/edit_commands.h"

#include "conversion/apply.h"
#include "conversion/statement_rows.h"
#include "conversion/template_run.h"
#include "window/label_editor.h"
#include "window/undo_commands.h"

namespace korvante {

namespace {

// Zero takes the plural, as in "0 references".
std::string Counted(std::size_t count, const std::string& singular, const std::string& plural) {
  return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

}  // namespace

std::string OverflowStatus(const OverflowedLines& lines) {
  if (lines.empty()) return {};
  return lines.Joined(",", lines.size() == 1 ? "; line " : "; lines ", " overflowed");
}

std::string ApplyStatus(const std::string& label, const std::string& statement, int references,
                        const OverflowedLines& overflowed) {
  return label + " applied at " + statement + ": " +
         Counted(static_cast<std::size_t>(references), "reference", "references") + OverflowStatus(overflowed);
}

// Opens the editor on the statement that the current row belongs to. Shift offers a generated
// label in place of a bare number; Shift with Ctrl also applies it.
void RefGridDblClick(Workspace& ws, Dialogs& dialogs, Sender sender) {
  const Conversion& conversion = ws.conversion;
  const StringGrid& grid = conversion.refGrid;
  const int row = grid.CurrentRow();
  const int statement = StatementRowOf(grid, row);
  if (statement < 0) return;
  // ApplyButtonClick and ShowTooLarge take their statement from here, so it must be set before
  // either is called.
  ws.activeStatementRow = statement;

  KeyState keys;
  if (sender == Sender::User && !conversion.templateTable.Empty()) keys = dialogs.Keys();

  ScrollToRowLine(ws, row);
  SetLabelEditText(ws, "");
  ws.controls.labelEdit.visible = false;
  ws.controls.labelCaption.visible = false;

  std::string text = grid.Row(statement).label;
  bool generated = false;
  // A statement that already has a label keeps it in the editor. If no label can be generated, the
  // number stays and nothing is applied below.
  if (keys.shift && IsNumberedLabel(text)) {
    std::string label = GeneratedLabel(conversion, statement);
    if (!label.empty()) {
      text = label;
      generated = true;
    }
  }
  OpenLabelEditor(ws, text);

  if (keys.shift && keys.ctrl && generated) {
    // Refused, the label stays in the open editor.
    if (ApplyButtonClick(ws, dialogs, Sender::None).status == ApplyOutcome::Status::TooLarge) {
      ShowTooLarge(ws, dialogs);
      return;
    }
    // Needed here because ApplyButtonClick hides the editor's controls only for a user's click.
    CloseLabelEditor(ws);
  }
}

// Applies the editor's text to the active statement and records an undo step. With a sender other
// than User it shows no message, leaving a refusal to the caller.
ApplyOutcome ApplyButtonClick(Workspace& ws, Dialogs& dialogs, Sender sender) {
  const bool interactive = sender == Sender::User;
  const int statement = ws.activeStatementRow;
  if (!IsStatementRow(ws.conversion.refGrid, statement)) {
    CloseLabelEditor(ws);
    return {};
  }
  auto& c = ws.controls;
  if (interactive && !c.applyButton.enabled) return {};

  // Taken before ApplyLabel changes the conversion. On a refusal it is dropped unrecorded, so a
  // refused label makes no undo step.
  ConversionSnapshot before = TakeSnapshot(ws);
  const std::string number = StatementNumber(ws.conversion, statement);
  ApplyOutcome outcome = ApplyLabel(ws.conversion, statement, c.labelEdit.caption);
  if (outcome.status == ApplyOutcome::Status::TooLarge) {
    if (interactive) ShowTooLarge(ws, dialogs);
    return outcome;
  }
  if (outcome.status != ApplyOutcome::Status::Applied) return outcome;
  const StringGrid& grid = ws.conversion.refGrid;
  // Read back from the grid, since the stored label can differ from the typed one: r1. becomes R1.
  const std::string& label = grid.Row(statement).label;
  // The group's rows after the statement are its references: with the statement in row 1 and the
  // group ending before row 4, 4 - 1 - 1 gives 2.
  c.status = ApplyStatus(label, number, GroupEnd(grid, statement) - statement - 1, outcome.overflowed);
  RecordStep(ws, "Apply " + label, std::move(before));
  ShowCaretAtRow(ws, statement);
  if (!interactive) return outcome;
  c.labelEdit.enabled = c.labelEdit.visible = false;
  c.applyButton.enabled = c.applyButton.visible = false;
  c.labelCaption.visible = false;
  if (!outcome.overflowed.empty()) dialogs.Message(OverflowMessage(outcome.overflowed), "WARNING !!");
  return outcome;
}

void ShowTooLarge(Workspace& ws, Dialogs& dialogs) {
  dialogs.Message(TooLargeMessage({StatementNumber(ws.conversion, ws.activeStatementRow)}), "WARNING !!");
}

}  // namespace korvante
