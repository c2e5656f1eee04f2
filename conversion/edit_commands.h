// Opening the label editor from the grid.
#pragma once

#include "platform/dialogs.h"
#include "workspace/workspace.h"

namespace korvante {

// A double-click on the grid's current row: opens the label editor on its statement.
// From the user with templates loaded, Shift proposes a generated label and Shift+Ctrl
// applies it at once; a quick apply refused for a text too large says so and leaves the
// label in the open editor.
void RefGridDblClick(Workspace& ws, Dialogs& dialogs, Sender sender);

}  // namespace korvante
