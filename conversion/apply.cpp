// Applying a label to a statement group.
#include "conversion/apply.h"

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/reference_scan.h"
#include "conversion/label_editor.h"
#include "conversion/statement_rows.h"
#include "platform/text.h"

namespace korvante {

namespace {

Position LineLength(const Workspace& ws, int line) { return ws.sourceText.LineLength(line); }

// Replaces length characters at a column of line and moves the RowPositions entries
// that lie after that column.
void EditLine(Workspace& ws, int line, Position column, Position length, const std::string& text) {
  ws.sourceText.ReplaceInLine(line, column, length, text);
  ws.refGrid.ShiftColumns(line, column, static_cast<Position>(text.size()) - length);
}

class GroupApply {
 public:
  GroupApply(Workspace& ws, int statementRow, std::string label)
      : ws_(ws), grid_(ws.refGrid), s_(statementRow), label_(std::move(label)) {}

  std::vector<std::string> Run() {
    const std::string old = grid_.Row(s_).label;
    const auto oldLength = static_cast<Position>(old.size());
    const bool firstLabelling = IsDigit(old.front());
    int r = s_;
    if (firstLabelling) {
      LabelStatement();
      r = s_ + 1;
    }
    for (; r < grid_.RowCount() && (r == s_ || grid_.Row(r).label.empty()); ++r)
      ReplaceAt(r, oldLength);

    ws_.sourceText.SetCaret(RowPosition(grid_, ws_.sourceText, s_));
    ws_.existingLabels.Add(label_);
    grid_.Label(s_) = label_;
    if (!firstLabelling) ws_.existingLabels.Remove(old);
    return std::move(overflow_);
  }

 private:
  // First labelling: the label and a blank go in front of the statement's first word.
  void LabelStatement() {
    int line = grid_.Row(s_).line;
    ForgetVersionsIfAlone(s_);
    auto column = static_cast<Position>(StatementStart(ws_.sourceText.Line(line)));
    Position before = LineLength(ws_, line);
    EditLine(ws_, line, column, 0, label_ + " ");
    ws_.sourceText.SetColourInLine(line, column, static_cast<Position>(label_.size()), Colour::Green);
    grid_.SetColumn(s_, column);
    CheckLine(line, before);
    grid_.ShowLine(s_, ws_.sourceText);
  }

  // A reference, or on relabelling the old label, becomes the new label.
  void ReplaceAt(int row, Position oldLength) {
    int line = grid_.Row(row).line;
    ForgetVersionsIfAlone(row);
    Position before = LineLength(ws_, line);
    EditLine(ws_, line, grid_.Column(row), oldLength, label_);
    CheckLine(line, before);
    grid_.ShowLine(row, ws_.sourceText);
  }

  // A line that no other row shows needs none of its earlier versions: the row shows it
  // again once edited, so the edits of most lines are never recorded.
  void ForgetVersionsIfAlone(int row) {
    if (grid_.ShowsLineAlone(row)) ws_.sourceText.ForgetLineVersions(grid_.Row(row).line);
  }

  void CheckLine(int line, Position before) {
    Position after = LineLength(ws_, line);
    if (after <= before) return;
    CompactCommentBlanks(ws_, line, before, after);
    if (LineLength(ws_, line) > ws_.lineLengthThreshold)
      overflow_.push_back(ws_.sourceText.Line(line).substr(0, 4));
  }

  Workspace& ws_;
  StringGrid& grid_;
  int s_;
  std::string label_;
  std::vector<std::string> overflow_;
};

std::string Join(const std::vector<std::string>& items, const char* separator) {
  std::string joined;
  for (std::size_t i = 0; i < items.size(); ++i) joined += (i ? separator : "") + items[i];
  return joined;
}

}  // namespace

void CompactCommentBlanks(Workspace& ws, int line, Position oldLength, Position newLength) {
  if (newLength <= oldLength || newLength <= ws.lineLengthThreshold) return;
  Position toWin = newLength - oldLength;
  const std::string& text = ws.sourceText.Line(line);
  const auto length = static_cast<Position>(text.size());
  auto found = text.find("/*");
  if (found == std::string::npos) return;
  const auto comment = static_cast<Position>(found);
  Position codeEnd = comment;
  while (codeEnd > 0 && IsTrimmed(text[codeEnd - 1])) --codeEnd;
  Position commentStart = comment + 2;
  while (commentStart < length && IsTrimmed(text[commentStart])) ++commentStart;
  const Position blanksBefore = comment - codeEnd;
  const Position blanksAfter = commentStart - (comment + 2);

  auto quotes = [&](Position from, Position to) { return std::count(text.begin() + from, text.begin() + to, '\''); };
  if (quotes(0, codeEnd) % 2 == 1 && quotes(commentStart, length) >= 1) return;
  if (blanksBefore + blanksAfter < 2) return;

  Position commentAt = comment;
  if (blanksBefore >= 2) {
    Position removed = std::min(blanksBefore - 1, toWin);
    EditLine(ws, line, codeEnd + 1, removed, "");
    toWin -= removed;
    commentAt -= removed;
  }
  if (blanksAfter >= 1 && toWin > 0) EditLine(ws, line, commentAt + 2, std::min(blanksAfter, toWin), "");
}

std::string OverflowMessage(const std::string& lines) {
  bool several = lines.find(',') != std::string::npos;
  return (several ? "Lines " : "Line ") + lines + " overflowed.";
}

std::vector<std::string> ApplyButtonClick(Workspace& ws, Dialogs& dialogs, Sender sender) {
  const bool interactive = sender == Sender::User;
  if (!IsStatementRow(ws.refGrid, ws.activeStatementRow)) {
    CloseLabelEditor(ws);
    return {};
  }
  if (interactive && !ws.controls.applyButton.enabled) return {};

  ws.sourceText.BeginUpdate();
  auto overflow = GroupApply(ws, ws.activeStatementRow, ws.controls.labelEdit.caption).Run();
  ws.sourceText.EndUpdate();

  if (!interactive) {
    if (!overflow.empty()) ws.overflowedLines = Join(overflow, ",");
    return overflow;
  }
  auto& c = ws.controls;
  c.labelEdit.enabled = c.labelEdit.visible = false;
  c.applyButton.enabled = c.applyButton.visible = false;
  c.labelCaption.visible = false;
  if (!overflow.empty()) {
    dialogs.Message(OverflowMessage(Join(overflow, ",")), "WARNING !!");
    ws.overflowedLines.clear();
  }
  return overflow;
}

}  // namespace korvante
