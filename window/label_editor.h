// The label editor: LabelEdit with its caption and the Apply button.
#pragma once

#include <string>

#include "window/workspace.h"

namespace korvante {

// Sets LabelEdit's text; LabelEditChange runs on it, as it does for typing, but the
// status bar tells no refusal of a text the user did not type.
void SetLabelEditText(Workspace& ws, const std::string& text);

// Normalises the typed label and offers Apply only for an acceptable one: valid, ending
// in "." and not yet in ExistingLabels. A refused label's reason goes to the status bar.
void LabelEditChange(Workspace& ws);

// Shows the editor with text, focused, with its caption.
void OpenLabelEditor(Workspace& ws, const std::string& text);

// Scrolls the source view so that the line of a grid row becomes the second visible line.
void ScrollToRowLine(Workspace& ws, int row);

// Hides the editor and empties it.
void CloseLabelEditor(Workspace& ws);

// Puts the source view's caret on a grid row's position, as an Apply leaves it.
void ShowCaretAtRow(Workspace& ws, int row);

}  // namespace korvante
