// Applying a label: written in front of the statement (or over its old label) and in
// place of every reference of its group, with the line-length check: a line lengthened
// past LineLengthThreshold wins back room from the blanks around its first "/*".
#pragma once

#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "workspace/workspace.h"

namespace korvante {

struct ApplyOutcome {
  // Nothing changes without a statement row, while Apply is not offered, and when the
  // text would grow too large.
  enum class Status { Applied, NotApplied, TooLarge } status = Status::NotApplied;
  std::vector<std::string> overflowed;  // the line numbers, one per overflowing edit
};

// Applies LabelEdit's text to ActiveStatementRow. From the user (Sender::User) it
// reports overflowed lines in a "WARNING !!" box and closes the editor; silently it
// leaves them in OverflowedLines. Acts only on a statement row of the current grid.
// An Apply that would make the text larger than the largest source a load reads changes
// nothing: from the user it says so (TooLargeMessage) and leaves the editor open;
// silently it leaves that to the caller.
ApplyOutcome ApplyButtonClick(Workspace& ws, Dialogs& dialogs, Sender sender);

// "Line X overflowed." or "Lines X,Y overflowed." for a list joined by ",".
std::string OverflowMessage(const std::string& lines);

// "Line X was not labelled: ..." or "Lines X, Y were not labelled: ..." for a list joined
// by ", ": the Applies refused because the text would grow past the largest source.
std::string TooLargeMessage(const std::string& lines);

// The line number of ActiveStatementRow's statement, as the messages about it name it.
std::string ActiveStatementNumber(const Workspace& ws);

}  // namespace korvante
