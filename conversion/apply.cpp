// Applying a label to a statement group.
#include "conversion/apply.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/reference_scan.h"
#include "conversion/statement_rows.h"
#include "model/text.h"
#include "platform/files.h"

namespace korvante {

namespace {

Position LineLength(const Conversion& conversion, int line) { return conversion.sourceText.LineLength(line); }

// Replaces length characters at a column of line and moves the RowPositions entries
// that lie after that column.
void EditLine(Conversion& conversion, int line, Position column, Position length, std::string_view text) {
  conversion.sourceText.ReplaceInLine(line, column, length, text);
  conversion.refGrid.ShiftColumns(line, column, static_cast<Position>(text.size()) - length);
}

Position Quotes(std::string_view text) { return std::count(text.begin(), text.end(), '\''); }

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
  GroupApply(Conversion& conversion, int statementRow, std::string_view label, ApplyMemo& memo)
      : conversion_(conversion),
        grid_(conversion.refGrid),
        s_(statementRow),
        label_(label),
        blanksLine_(memo.line),
        blanks_(memo.blanks) {
    // What an earlier Apply learnt holds only for a long line it left as it is now.
    if (blanksLine_ >= 0 && (memo.stamp == 0 || conversion.sourceText.LineStamp(blanksLine_) != memo.stamp))
      blanks_.known = false;
  }

  OverflowedLines Run() {
    const ShortString old = grid_.Row(s_).label;
    const auto oldLength = static_cast<Position>(old.size());
    const bool firstLabelling = IsDigit(old.front());
    int r = s_;
    if (firstLabelling) {
      LabelStatement();
      r = s_ + 1;
    }
    for (; r < grid_.RowCount() && (r == s_ || grid_.Row(r).label.empty()); ++r)
      ReplaceAt(r, oldLength);

    conversion_.existingLabels.Add(label_);
    grid_.Label(s_) = label_;
    if (!firstLabelling) conversion_.existingLabels.Remove(old);
    return std::move(overflow_);
  }

  // What the next Apply of a series may keep.
  ApplyMemo Memo() const {
    return {blanksLine_, blanksLine_ >= 0 ? conversion_.sourceText.LineStamp(blanksLine_) : 0, blanks_};
  }

 private:
  // First labelling: the label and a blank go in front of the statement's first word.
  void LabelStatement() {
    int line = grid_.Row(s_).line;
    ForgetVersionsIfAlone(s_);
    auto column = static_cast<Position>(StatementStart(conversion_.sourceText.Line(line)));
    Position before = LineLength(conversion_, line);
    std::string labelAndBlank;
    labelAndBlank.reserve(label_.size() + 1);
    labelAndBlank.append(label_).push_back(' ');
    Edit(line, column, 0, labelAndBlank);
    grid_.ShiftColumns(line, column, static_cast<Position>(label_.size()) + 1);
    conversion_.sourceText.SetColourInLine(line, column, static_cast<Position>(label_.size()), Colour::Green);
    grid_.SetColumn(s_, column);
    CheckLine(line, before);
    grid_.ShowLine(s_, conversion_.sourceText);
  }

  // A reference, or on relabelling the old label, becomes the new label.
  void ReplaceAt(int row, Position oldLength) {
    int line = grid_.Row(row).line;
    ForgetVersionsIfAlone(row);
    Position before = LineLength(conversion_, line);
    Edit(line, grid_.Column(row), oldLength, label_);
    grid_.ShiftColumnsAfterRow(row, static_cast<Position>(label_.size()) - oldLength);
    CheckLine(line, before);
    grid_.ShowLine(row, conversion_.sourceText);
  }

  // A line that no other row shows needs none of its earlier versions: the row shows it
  // again once edited, so the edits of most lines are never recorded.
  void ForgetVersionsIfAlone(int row) {
    if (grid_.ShowsLineAlone(row)) conversion_.sourceText.ForgetLineVersions(grid_.Row(row).line);
  }

  // Edits the text of the line; the caller moves the RowPositions entries after it.
  void Edit(int line, Position column, Position length, std::string_view text) {
    if (line == blanksLine_) {
      const RichText& source = conversion_.sourceText;
      Follow(blanks_, column, source.LinePart(line, column, length), text, source.LinePart(line, column + length, 1));
    }
    conversion_.sourceText.ReplaceInLine(line, column, length, text);
  }

  void CheckLine(int line, Position before) {
    Position after = LineLength(conversion_, line);
    if (after <= before || after <= conversion_.lineLengthThreshold) return;
    CompactCommentBlanks(line, after - before);
    if (LineLength(conversion_, line) > conversion_.lineLengthThreshold) overflow_.Add(conversion_.sourceText.LinePart(line, 0, 4));
  }

  // Wins back room on a line that an edit made longer than LineLengthThreshold by removing
  // blanks around its first "/*": all but one in front of it, then those after it.
  void CompactCommentBlanks(int line, Position toWin) {
    if (line != blanksLine_ || !blanks_.known) {
      blanks_ = FindCommentBlanks(conversion_.sourceText.Line(line));
      blanksLine_ = line;
    }
    CommentBlanks& b = blanks_;
    if (!b.found || (b.quotesBefore % 2 == 1 && b.quotesAfter >= 1)) return;
    const Position blanksBefore = b.comment - b.codeEnd;
    const Position blanksAfter = b.commentStart - (b.comment + 2);
    if (blanksBefore + blanksAfter < 2) return;
    if (blanksBefore >= 2) {
      Position removed = std::min(blanksBefore - 1, toWin);
      EditLine(conversion_, line, b.codeEnd + 1, removed, "");
      toWin -= removed;
      b.comment -= removed;
      b.commentStart -= removed;
    }
    if (blanksAfter >= 1 && toWin > 0) {
      Position removed = std::min(blanksAfter, toWin);
      EditLine(conversion_, line, b.comment + 2, removed, "");
      b.commentStart -= removed;
    }
  }

  Conversion& conversion_;
  StringGrid& grid_;
  int s_;
  std::string_view label_;  // the caller's, which outlives the Apply
  OverflowedLines overflow_;
  int blanksLine_ = -1;  // the line blanks_ describes
  CommentBlanks blanks_;
};

// A label's length is not limited, so a long one times many references could make a text
// that no load would read again, or that outgrows memory: an Apply may not make the text
// larger than the largest source a load reads. A first labelling inserts the label and a
// blank; then every edit replaces the old label or number by the label.
bool OutgrowsLargestSource(const Conversion& conversion, int s, Position labelLength) {
  const StringGrid& grid = conversion.refGrid;
  const std::string& old = grid.Row(s).label;
  const bool firstLabelling = IsDigit(old.front());
  const Position inserted = firstLabelling ? labelLength + 1 : 0;
  const Position edits = GroupEnd(grid, s) - (firstLabelling ? s + 1 : s);
  const Position perEdit = labelLength - static_cast<Position>(old.size());
  const Position room = static_cast<Position>(kLargestReadableFile) - conversion.sourceText.Length() - inserted;
  // A shorter label shrinks the text by at most its own length: no product can overflow.
  if (perEdit <= 0) return inserted + edits * perEdit > 0 && edits * perEdit > room;
  return room < 0 || perEdit > room / edits;
}

}  // namespace

std::string TooLargeMessage(const std::vector<std::string>& lines) {
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) joined += (i ? ", " : "") + lines[i];
  const std::string limit = std::to_string(kLargestReadableFile >> 20) + " MB";
  const std::string refused = lines.size() > 1 ? "Lines " + joined + " were not labelled: their labels"
                                               : "Line " + joined + " was not labelled: its label";
  return refused + " would make the source larger than " + limit + ", the largest source that can be loaded.";
}

std::string StatementNumber(const Conversion& conversion, int statementRow) {
  return conversion.sourceText.LinePart(conversion.refGrid.Row(statementRow).line, 0, 4);
}

std::string OverflowMessage(const OverflowedLines& lines) {
  return lines.Joined(",", lines.size() > 1 ? "Lines " : "Line ", " overflowed.");
}

ApplyOutcome ApplyLabel(Conversion& conversion, int statementRow, const std::string& label, ApplyMemo& memo) {
  if (!IsStatementRow(conversion.refGrid, statementRow)) return {};
  if (OutgrowsLargestSource(conversion, statementRow, static_cast<Position>(label.size())))
    return {ApplyOutcome::Status::TooLarge, {}};
  conversion.sourceText.BeginUpdate();
  GroupApply apply(conversion, statementRow, label, memo);
  auto overflow = apply.Run();
  memo = apply.Memo();
  conversion.sourceText.EndUpdate();
  return {ApplyOutcome::Status::Applied, std::move(overflow)};
}

ApplyOutcome ApplyLabel(Conversion& conversion, int statementRow, const std::string& label) {
  ApplyMemo memo;
  return ApplyLabel(conversion, statementRow, label, memo);
}

}  // namespace korvante
