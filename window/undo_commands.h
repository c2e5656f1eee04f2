// Undo and Redo of the commands that change the source: each Apply, template run, Split
// and Split All is one step, which brings back the text with its colours, the grid with
// its rows, cells and current row, the labels and where the view stood, and closes the
// label editor.
#pragma once

#include <string>

#include "window/undo_history.h"
#include "window/workspace.h"

namespace korvante {

// What a command may change, as it stands now.
ConversionSnapshot TakeSnapshot(const Workspace& ws);

// The command named name changed the conversion from before: a step of the history.
void RecordStep(Workspace& ws, std::string name, ConversionSnapshot before);

// Edit > Undo and Edit > Redo name the step they take back or make again, and are
// offered while there is one.
void EditMenuClick(Workspace& ws);
void EditUndoClick(Workspace& ws);
void EditRedoClick(Workspace& ws);

}  // namespace korvante
