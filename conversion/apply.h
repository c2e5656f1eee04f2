// Applying a label: written in front of the statement (or over its old label) and in
// place of every reference of its group, with the line-length check: a line lengthened
// past LineLengthThreshold wins back room from the blanks around its first "/*".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "conversion/overflowed_lines.h"
#include "model/conversion.h"

namespace korvante {

struct ApplyOutcome {
  // Nothing changes without a statement row, and when the text would grow too large.
  enum class Status { Applied, NotApplied, TooLarge } status = Status::NotApplied;
  OverflowedLines overflowed;
};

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

// The comment blanks of the line an Apply last lengthened, kept for the next Apply of a
// series (a template run) while that line, a long one, stays as the Apply left it: the
// Applies of statements all referenced from one long line find its comment once.
struct ApplyMemo {
  int line = -1;
  std::uint64_t stamp = 0;  // the line's RichText::LineStamp after the Apply's last edit
  CommentBlanks blanks;
};

// Applies label, as it is, to the statement row and its group, unless that would make
// the text larger than the largest source a load reads.
ApplyOutcome ApplyLabel(Conversion& conversion, int statementRow, const std::string& label);
// The same as one of a series of Applies that share memo.
ApplyOutcome ApplyLabel(Conversion& conversion, int statementRow, const std::string& label, ApplyMemo& memo);

// "Line X overflowed." or "Lines X,Y overflowed.".
std::string OverflowMessage(const OverflowedLines& lines);

// "Line X was not labelled: ..." or "Lines X, Y were not labelled: ...": the Applies
// refused because the text would grow past the largest source.
std::string TooLargeMessage(const std::vector<std::string>& lines);

// The line number of a statement row's statement, as the messages about it name it.
std::string StatementNumber(const Conversion& conversion, int statementRow);

}  // namespace korvante
