// The label editor: LabelEdit with its caption and the Apply button.
#pragma once

#include <string>

#include "app/workspace.h"

namespace korvante {

// Sets LabelEdit's text; LabelEditChange runs on it, as it does for typing.
void SetLabelEditText(Workspace& ws, const std::string& text);

// Normalises the typed label and offers Apply only for an acceptable one: valid, ending
// in "." and not yet in ExistingLabels.
void LabelEditChange(Workspace& ws);

// Hides the editor and empties it.
void CloseLabelEditor(Workspace& ws);

}  // namespace korvante
