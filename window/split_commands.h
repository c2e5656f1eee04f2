// The window's Split and Split All.
#pragma once

#include "conversion/split.h"
#include "window/dialogs.h"
#include "window/workspace.h"

namespace korvante {

// Split: splits ActiveStatementRow's statement; a "WARNING !!" box says so when the
// split would number a line beyond 9999, and nothing changes.
void PopupSplitClick(Workspace& ws, Dialogs& dialogs);

// Split All: splits every statement row's statement, with the same warning.
void ActionSplitAllClick(Workspace& ws, Dialogs& dialogs);

}  // namespace korvante
