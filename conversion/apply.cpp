// Applying a label to a statement group.
#include "conversion/apply.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/reference_scan.h"
#include "conversion/label_editor.h"
#include "conversion/statement_rows.h"
#include "platform/files.h"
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

Position Quotes(std::string_view text) { return std::count(text.begin(), text.end(), '\''); }

// The blanks around a line's first "/*" that an edit lengthening the line past the
// threshold gives back. An Apply finds them once per line and moves them along with its
// edits, so that the edits of a long line do not read it again each time; an edit whose
// effect on them is not plain leaves them unknown, to be found again when needed.
struct CommentBlanks {
  bool known = false;
  bool found = false;         // the line has a "/*"
  Position codeEnd = 0;       // after the last character before the blanks in front of it
  Position comment = 0;       // where the "/*" is
  Position commentStart = 0;  // the first character after the blanks that follow it
  Position quotesBefore = 0;  // quotes before codeEnd
  Position quotesAfter = 0;   // quotes from commentStart on
};

CommentBlanks FindCommentBlanks(std::string_view text) {
  CommentBlanks blanks;
  blanks.known = true;
  const auto found = text.find("/*");
  if (found == std::string_view::npos) return blanks;
  blanks.found = true;
  const auto length = static_cast<Position>(text.size());
  blanks.comment = static_cast<Position>(found);
  blanks.codeEnd = blanks.comment;
  while (blanks.codeEnd > 0 && IsTrimmed(text[blanks.codeEnd - 1])) --blanks.codeEnd;
  blanks.commentStart = blanks.comment + 2;
  while (blanks.commentStart < length && IsTrimmed(text[blanks.commentStart])) ++blanks.commentStart;
  blanks.quotesBefore = Quotes(text.substr(0, blanks.codeEnd));
  blanks.quotesAfter = Quotes(text.substr(blanks.commentStart));
  return blanks;
}

// Follows an edit of the line: removed, at column, became inserted, and next follows it.
// A label holds no "*" and no quote, so it can neither start a "/*" nor change the quotes,
// and standing inside the code or after the comment's blanks it only moves them; anything
// else leaves them to be found again.
void Follow(CommentBlanks& blanks, Position column, std::string_view removed, std::string_view inserted,
            std::string_view next) {
  if (!blanks.known) return;
  const bool plain = !inserted.empty() && inserted.find_first_of("*'") == std::string_view::npos &&
                     removed.find('\'') == std::string_view::npos &&
                     !(inserted.back() == '/' && next.starts_with('*'));
  if (!plain) {
    blanks.known = false;
    return;
  }
  if (!blanks.found) return;
  const Position end = column + static_cast<Position>(removed.size());
  const Position delta = static_cast<Position>(inserted.size()) - static_cast<Position>(removed.size());
  if (end < blanks.codeEnd || (end == blanks.codeEnd && !IsTrimmed(inserted.back()))) {
    blanks.codeEnd += delta;
    blanks.comment += delta;
    blanks.commentStart += delta;
  } else if (column < blanks.commentStart || (column == blanks.commentStart && IsTrimmed(inserted.front()))) {
    blanks.known = false;
  }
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
    Edit(line, column, 0, label_ + " ");
    grid_.ShiftColumns(line, column, static_cast<Position>(label_.size()) + 1);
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
    Edit(line, grid_.Column(row), oldLength, label_);
    grid_.ShiftColumnsAfterRow(row, static_cast<Position>(label_.size()) - oldLength);
    CheckLine(line, before);
    grid_.ShowLine(row, ws_.sourceText);
  }

  // A line that no other row shows needs none of its earlier versions: the row shows it
  // again once edited, so the edits of most lines are never recorded.
  void ForgetVersionsIfAlone(int row) {
    if (grid_.ShowsLineAlone(row)) ws_.sourceText.ForgetLineVersions(grid_.Row(row).line);
  }

  // Edits the text of the line; the caller moves the RowPositions entries after it.
  void Edit(int line, Position column, Position length, const std::string& text) {
    if (line == blanksLine_) {
      const RichText& source = ws_.sourceText;
      Follow(blanks_, column, source.LinePart(line, column, length), text, source.LinePart(line, column + length, 1));
    }
    ws_.sourceText.ReplaceInLine(line, column, length, text);
  }

  void CheckLine(int line, Position before) {
    Position after = LineLength(ws_, line);
    if (after <= before) return;
    if (after > ws_.lineLengthThreshold) CompactCommentBlanks(line, after - before);
    if (LineLength(ws_, line) > ws_.lineLengthThreshold) overflow_.push_back(ws_.sourceText.LinePart(line, 0, 4));
  }

  // Wins back room on a line that an edit made longer than LineLengthThreshold by removing
  // blanks around its first "/*": all but one in front of it, then those after it.
  void CompactCommentBlanks(int line, Position toWin) {
    if (line != blanksLine_ || !blanks_.known) {
      blanks_ = FindCommentBlanks(ws_.sourceText.Line(line));
      blanksLine_ = line;
    }
    CommentBlanks& b = blanks_;
    if (!b.found || (b.quotesBefore % 2 == 1 && b.quotesAfter >= 1)) return;
    const Position blanksBefore = b.comment - b.codeEnd;
    const Position blanksAfter = b.commentStart - (b.comment + 2);
    if (blanksBefore + blanksAfter < 2) return;
    if (blanksBefore >= 2) {
      Position removed = std::min(blanksBefore - 1, toWin);
      EditLine(ws_, line, b.codeEnd + 1, removed, "");
      toWin -= removed;
      b.comment -= removed;
      b.commentStart -= removed;
    }
    if (blanksAfter >= 1 && toWin > 0) {
      Position removed = std::min(blanksAfter, toWin);
      EditLine(ws_, line, b.comment + 2, removed, "");
      b.commentStart -= removed;
    }
  }

  Workspace& ws_;
  StringGrid& grid_;
  int s_;
  std::string label_;
  std::vector<std::string> overflow_;
  int blanksLine_ = -1;  // the line blanks_ describes
  CommentBlanks blanks_;
};

// A label's length is not limited, so a long one times many references could make a text
// that no load would read again, or that outgrows memory: an Apply may not make the text
// larger than the largest source a load reads. A first labelling inserts the label and a
// blank; then every edit replaces the old label or number by the label.
bool OutgrowsLargestSource(const Workspace& ws, int s, Position labelLength) {
  const StringGrid& grid = ws.refGrid;
  const std::string& old = grid.Row(s).label;
  const bool firstLabelling = IsDigit(old.front());
  const Position inserted = firstLabelling ? labelLength + 1 : 0;
  const Position edits = GroupEnd(grid, s) - (firstLabelling ? s + 1 : s);
  const Position perEdit = labelLength - static_cast<Position>(old.size());
  const Position room = static_cast<Position>(kLargestReadableFile) - ws.sourceText.Length() - inserted;
  // A shorter label shrinks the text by at most its own length: no product can overflow.
  if (perEdit <= 0) return inserted + edits * perEdit > 0 && edits * perEdit > room;
  return room < 0 || perEdit > room / edits;
}

std::string Join(const std::vector<std::string>& items, const char* separator) {
  std::string joined;
  for (std::size_t i = 0; i < items.size(); ++i) joined += (i ? separator : "") + items[i];
  return joined;
}

}  // namespace

std::string OverflowMessage(const std::string& lines) {
  bool several = lines.find(',') != std::string::npos;
  return (several ? "Lines " : "Line ") + lines + " overflowed.";
}

std::string TooLargeMessage(const std::string& lines) {
  const bool several = lines.find(',') != std::string::npos;
  const std::string limit = std::to_string(kLargestReadableFile >> 20) + " MB";
  const std::string refused = several ? "Lines " + lines + " were not labelled: their labels"
                                      : "Line " + lines + " was not labelled: its label";
  return refused + " would make the source larger than " + limit + ", the largest source that can be loaded.";
}

std::string ActiveStatementNumber(const Workspace& ws) {
  return ws.sourceText.LinePart(ws.refGrid.Row(ws.activeStatementRow).line, 0, 4);
}

ApplyOutcome ApplyButtonClick(Workspace& ws, Dialogs& dialogs, Sender sender) {
  const bool interactive = sender == Sender::User;
  if (!IsStatementRow(ws.refGrid, ws.activeStatementRow)) {
    CloseLabelEditor(ws);
    return {};
  }
  if (interactive && !ws.controls.applyButton.enabled) return {};
  const std::string& label = ws.controls.labelEdit.caption;
  if (OutgrowsLargestSource(ws, ws.activeStatementRow, static_cast<Position>(label.size()))) {
    if (interactive) dialogs.Message(TooLargeMessage(ActiveStatementNumber(ws)), "WARNING !!");
    return {ApplyOutcome::Status::TooLarge, {}};
  }

  ws.sourceText.BeginUpdate();
  auto overflow = GroupApply(ws, ws.activeStatementRow, label).Run();
  ws.sourceText.EndUpdate();

  if (!interactive) {
    if (!overflow.empty()) ws.overflowedLines = Join(overflow, ",");
    return {ApplyOutcome::Status::Applied, std::move(overflow)};
  }
  auto& c = ws.controls;
  c.labelEdit.enabled = c.labelEdit.visible = false;
  c.applyButton.enabled = c.applyButton.visible = false;
  c.labelCaption.visible = false;
  if (!overflow.empty()) {
    dialogs.Message(OverflowMessage(Join(overflow, ",")), "WARNING !!");
    ws.overflowedLines.clear();
  }
  return {ApplyOutcome::Status::Applied, std::move(overflow)};
}

}  // namespace korvante
