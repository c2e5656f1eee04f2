// Applying a label: written in front of the statement (or over its old label) and in
// place of every reference of its group, with the line-length check: a line lengthened
// past LineLengthThreshold wins back room from the blanks around its first "/*".
#pragma once

#include <string>
#include <vector>

#include "model/conversion.h"

namespace korvante {

struct ApplyOutcome {
  // Nothing changes without a statement row, and when the text would grow too large.
  enum class Status { Applied, NotApplied, TooLarge } status = Status::NotApplied;
  std::vector<std::string> overflowed;  // the line numbers, one per overflowing edit
};

// Applies label, as it is, to the statement row and its group, unless that would make
// the text larger than the largest source a load reads.
ApplyOutcome ApplyLabel(Conversion& conversion, int statementRow, const std::string& label);

// "Line X overflowed." or "Lines X,Y overflowed.".
std::string OverflowMessage(const std::vector<std::string>& lines);

// "Line X was not labelled: ..." or "Lines X, Y were not labelled: ...": the Applies
// refused because the text would grow past the largest source.
std::string TooLargeMessage(const std::vector<std::string>& lines);

// The line number of a statement row's statement, as the messages about it name it.
std::string StatementNumber(const Conversion& conversion, int statementRow);

}  // namespace korvante
