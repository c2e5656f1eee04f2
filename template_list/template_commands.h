// The Templates menu: its states, and the commands that lead to the template list dialog.
#pragma once

#include <functional>

#include "template_list/template_list_dialog.h"
#include "window/dialogs.h"
#include "window/workspace.h"

namespace korvante {

// Shows the template list dialog modally over the given model; the window passes one
// that opens its dialog, tests one that plays the user's part.
using TemplateDialogRunner = std::function<void(TemplateListDialog&)>;

void TemplatesMenuClick(Workspace& ws);
void TemplatesNewClick(Workspace& ws, Dialogs& dialogs, const TemplateDialogRunner& run);
void TemplatesOpenClick(Workspace& ws, Dialogs& dialogs, const TemplateDialogRunner& run);
void TemplatesModifyClick(Workspace& ws, Dialogs& dialogs, const TemplateDialogRunner& run);

}  // namespace korvante
