// Split and Split All in the window: the view follows the statement split.
#include "window/split_commands.h"

#include "conversion/statement_rows.h"
#include "window/undo_commands.h"

namespace korvante {

namespace {

void ShowLimitWarning(Dialogs& dialogs) { dialogs.Message(kSplitBeyondLimitMessage, "WARNING !!"); }

// What a split did, and the numbers it left behind when it renumbered lines.
std::string SplitStatus(std::string done, const std::vector<std::string>& numbersLeft) {
  if (!numbersLeft.empty()) done += "; " + NumbersLeftBehindMessage(numbersLeft);
  return done;
}

}  // namespace

std::vector<std::string> PopupSplitClick(Workspace& ws, Dialogs& dialogs) {
  const int row = ws.activeStatementRow;
  if (!IsStatementRow(ws.conversion.refGrid, row)) return {};
  ConversionSnapshot before = TakeSnapshot(ws);
  const std::string name = "Split " + std::string(ws.conversion.refGrid.Row(row).label);
  SplitResult result = SplitStatement(ws.conversion, row);
  if (result.refused) {
    ShowLimitWarning(dialogs);
    return {};
  }
  ws.controls.status = SplitStatus(name, result.numbersLeftBehind);
  RecordStep(ws, name, std::move(before));
  ws.view.ScrollToSecondVisibleLine(result.line);
  // The group has left the grid: the row index now names the group that moved up, and an
  // Apply still pending in the open label editor must not land on that statement.
  ws.activeStatementRow = -1;
  return std::move(result.numbersLeftBehind);
}

std::vector<std::string> ActionSplitAllClick(Workspace& ws, Dialogs& dialogs) {
  ConversionSnapshot before = TakeSnapshot(ws);
  SplitAllResult result = SplitAll(ws.conversion);
  if (result.refused) {
    ShowLimitWarning(dialogs);
    return {};
  }
  ws.controls.status = SplitStatus("Split All: " + std::to_string(result.split) +
                                       (result.split == 1 ? " statement split" : " statements split"),
                                   result.numbersLeftBehind);
  if (result.split > 0) RecordStep(ws, "Split All", std::move(before));
  // The text was replaced whole: the caret stands where it stood.
  if (result.split > 0) ws.view.SetCaret(ws.view.caret);
  if (result.lastRow >= 0) ws.activeStatementRow = result.lastRow;
  if (result.shownLine >= 0) ws.view.ScrollToSecondVisibleLine(result.shownLine);
  return std::move(result.numbersLeftBehind);
}

}  // namespace korvante
