// The window's Split and Split All.
#pragma once

#include <string>
#include <vector>

#include "conversion/split.h"
#include "window/dialogs.h"
#include "window/workspace.h"

namespace korvante {

// Split: splits ActiveStatementRow's statement; a "WARNING !!" box says so when the
// split would number a line beyond 9999, and nothing changes. Returns the numbers of the
// lines left holding numbers in parentheses after a renumbering (SplitResult).
std::vector<std::string> PopupSplitClick(Workspace& ws, Dialogs& dialogs);

// Split All: splits every statement row's statement, with the same warning and result.
std::vector<std::string> ActionSplitAllClick(Workspace& ws, Dialogs& dialogs);

}  // namespace korvante
