// Undo and Redo over the window's history.
#include "window/undo_commands.h"

#include <utility>

#include "window/label_editor.h"

namespace korvante {

namespace {

// About what a label of ExistingLabels takes: its node, its text and its line number.
constexpr std::size_t kLabelBytes = 64 + sizeof(StringWrapper);

// Takes the state by value so its text, grid and labels are moved into the conversion; the
// conversion's other fields stay as they are.
void Restore(Workspace& ws, ConversionSnapshot state) {
  Conversion& conversion = ws.conversion;
  conversion.sourceText.SetTextLines(std::move(state.lines));
  conversion.refGrid = std::move(state.refGrid);
  conversion.existingLabels = std::move(state.existingLabels);
  ws.view.SetCaret(state.caret);
  // Set directly because the snapshot holds the first visible line itself:
  // ScrollToSecondVisibleLine would turn a stored 10 into 9.
  ws.view.firstVisibleLine = state.firstVisibleLine;
  ws.view.scrolled = true;
  // The editor's statement may be gone or stand elsewhere.
  ws.activeStatementRow = -1;
  CloseLabelEditor(ws);
}

}  // namespace

ConversionSnapshot TakeSnapshot(const Workspace& ws) {
  const Conversion& conversion = ws.conversion;
  ConversionSnapshot state{conversion.sourceText.CopyTextLines(), conversion.refGrid,
                           conversion.existingLabels, ws.view.caret, ws.view.firstVisibleLine};
  // UndoHistory sums these estimates against kMemoryLimit, so they are fixed here, before the
  // snapshot is moved into a step.
  state.bytes = conversion.sourceText.MemoryBytes() + conversion.refGrid.MemoryBytes() +
                static_cast<std::size_t>(conversion.existingLabels.Count()) * kLabelBytes;
  return state;
}

// before must be taken ahead of the change; recording it also discards the redo steps, hence the
// menu refresh.
void RecordStep(Workspace& ws, std::string name, ConversionSnapshot before) {
  ws.history.Record(std::move(name), std::move(before));
  EditMenuClick(ws);
}

void EditMenuClick(Workspace& ws) {
  auto& c = ws.controls;
  const UndoHistory& history = ws.history;
  c.editUndo.enabled = history.CanUndo();
  // The name is read only when a step exists, since UndoName takes the back of the deque.
  c.editUndo.caption = history.CanUndo() ? "Undo " + history.UndoName() : "Undo";
  c.editRedo.enabled = history.CanRedo();
  c.editRedo.caption = history.CanRedo() ? "Redo " + history.RedoName() : "Redo";
}

void EditUndoClick(Workspace& ws) {
  if (!ws.history.CanUndo()) return;
  // Copied, because Undo pops the step that UndoName refers to.
  const std::string name = ws.history.UndoName();
  Restore(ws, ws.history.Undo(TakeSnapshot(ws)));
  ws.controls.status = "Undone: " + name;
  EditMenuClick(ws);
}

void EditRedoClick(Workspace& ws) {
  if (!ws.history.CanRedo()) return;
  const std::string name = ws.history.RedoName();
  // The current state goes back on the undo side without RecordStep, which would clear the
  // remaining redo steps.
  Restore(ws, ws.history.Redo(TakeSnapshot(ws)));
  ws.controls.status = "Redone: " + name;
  EditMenuClick(ws);
}

}  // namespace korvante
