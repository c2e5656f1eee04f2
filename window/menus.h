// The Actions menu and the grid's context menu: each opening finds the statement row of
// the grid's current row, makes it ActiveStatementRow and decides which items are
// offered; offered items name the statement. Also Edit and List Labels.
#pragma once

#include "window/dialogs.h"
#include "window/workspace.h"

namespace korvante {

// The Actions menu opens: Edit, Generate, Automate, Split and Split All for the current
// row's statement, List Labels when there are labels.
void ActionMenuClick(Workspace& ws);

// The context menu is about to open: false when it is not shown (the heading row, or no
// statement row at or above the current row).
bool RefGridContextPopup(Workspace& ws);

// Edit: opens the label editor on ActiveStatementRow's Label cell.
void PopupEditClick(Workspace& ws);

// List Labels: every label of ExistingLabels, with the line that defines it when it was
// found in the loaded source.
void ActionListClick(Workspace& ws, Dialogs& dialogs);

}  // namespace korvante
