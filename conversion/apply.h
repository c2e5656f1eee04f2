// Applying a label: written in front of the statement (or over its old label) and in
// place of every reference of its group, with the line-length check: a line lengthened
// past LineLengthThreshold wins back room from the blanks around its first "/*".
#pragma once

#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "workspace/workspace.h"

namespace korvante {

// Applies LabelEdit's text to ActiveStatementRow. From the user (Sender::User) it
// reports overflowed lines in a "WARNING !!" box and closes the editor; silently it
// leaves them in OverflowedLines. Acts only on a statement row of the current grid.
// Returns the numbers of the lines that overflowed, one per overflowing edit.
std::vector<std::string> ApplyButtonClick(Workspace& ws, Dialogs& dialogs, Sender sender);

// "Line X overflowed." or "Lines X,Y overflowed." for a list joined by ",".
std::string OverflowMessage(const std::string& lines);

}  // namespace korvante
