// The window's template commands: Templates > Apply, Generate and Automate.
#pragma once

#include <string>

#include "conversion/template_run.h"
#include "window/dialogs.h"
#include "window/workspace.h"

namespace korvante {

// Labels every statement row that still holds its line number, then shows one
// "WARNING !!" summary of the statements left unlabelled and the lines that overflowed.
// The grid's current row and ActiveStatementRow are left at the last row labelled.
TemplateRunResult TemplatesApplyClick(Workspace& ws, Dialogs& dialogs);

// The status bar after a run: "Templates Apply: 12 statements labelled; 2 statements
// left unlabelled; line 0036 overflowed".
std::string TemplateRunStatus(const TemplateRunResult& result);

// Proposes the generated label of ActiveStatementRow in the label editor.
void PopupGenerateClick(Workspace& ws, Dialogs& dialogs);
// Applies the generated label of ActiveStatementRow at once, without a warning; refused
// for a text too large, it says so and leaves the label in the open editor.
void PopupAutomaticClick(Workspace& ws, Dialogs& dialogs);

}  // namespace korvante
