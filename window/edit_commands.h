// Opening the label editor from the grid, and Apply.
#pragma once

#include <string>
#include <vector>

#include "conversion/apply.h"
#include "window/dialogs.h"
#include "window/workspace.h"

namespace korvante {

// A double-click on the grid's current row: opens the label editor on its statement.
// From the user with templates loaded, Shift proposes a generated label and Shift+Ctrl
// applies it at once.
void RefGridDblClick(Workspace& ws, Dialogs& dialogs, Sender sender);

// Applies LabelEdit's text to ActiveStatementRow. From the user (Sender::User) it acts
// only while Apply is offered, reports overflowed lines in a "WARNING !!" box and closes
// the editor; silently it applies the text whatever the check says and leaves the editor
// open. An Apply that would make the text larger than the largest source a load reads
// changes nothing: from the user it says so (TooLargeMessage) and leaves the editor open;
// silently it leaves that to the caller.
ApplyOutcome ApplyButtonClick(Workspace& ws, Dialogs& dialogs, Sender sender);

// The status bar after an Apply: "R1. applied at 0035: 2 references; line 0036
// overflowed".
std::string ApplyStatus(const std::string& label, const std::string& statement, int references,
                        const OverflowedLines& overflowed);
// "; line 0036 overflowed", "; lines 0036,0040 overflowed", or "" for no lines.
std::string OverflowStatus(const OverflowedLines& lines);

// The refusal of an Apply for the text's size, shown for ActiveStatementRow.
void ShowTooLarge(Workspace& ws, Dialogs& dialogs);

}  // namespace korvante
