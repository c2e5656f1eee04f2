// Putting the templates to work: one statement or every unlabelled one.
#pragma once

#include <string>

#include "platform/dialogs.h"
#include "workspace/workspace.h"

namespace korvante {

// Fills TemplateTable from TemplateLines; true when every non-blank line is a template.
bool LoadTemplates(Workspace& ws);

// What one template run did, for its summary and for the command line's report.
struct TemplateRunReport {
  int labelled = 0;
  std::string notLabelled;  // line numbers joined by ", "
  std::string tooLarge;     // line numbers joined by ", ": Applies refused for the text's size
  std::string overflowed;   // line numbers joined by ","
};

// Labels every statement row that still holds its line number, then shows one
// "WARNING !!" summary of the statements left unlabelled (no label generated, or the text
// would grow too large) and the lines that overflowed.
TemplateRunReport TemplatesApplyClick(Workspace& ws, Dialogs& dialogs);

// The summary of a run: the not-labelled, too-large and overflow sentences, each apart
// from the one before by a blank line.
std::string TemplateRunMessage(const TemplateRunReport& report);

// Proposes the generated label of ActiveStatementRow in the label editor.
void PopupGenerateClick(Workspace& ws, Dialogs& dialogs);
// Applies the generated label of ActiveStatementRow at once, without a warning; refused
// for a text too large, it says so and leaves the label in the open editor.
void PopupAutomaticClick(Workspace& ws, Dialogs& dialogs);

}  // namespace korvante
