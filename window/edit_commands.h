// Opening the label editor from the grid, and Apply.
#pragma once

#include <string>
#include <vector>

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
// open. Returns the numbers of the lines that overflowed, one per overflowing edit.
std::vector<std::string> ApplyButtonClick(Workspace& ws, Dialogs& dialogs, Sender sender);

}  // namespace korvante
