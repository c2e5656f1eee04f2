// The Templates menu's commands.
#include "template_list/template_commands.h"

#include "model/string_list.h"
#include "platform/files.h"

namespace korvante {

namespace {

// The caption follows TemplateTable however the command ends, also by an error.
struct CaptionUpdate {
  // A reference, so the destructor sees the templates as they are when the command ends.
  Workspace& ws;
  ~CaptionUpdate() { UpdateCaption(ws); }
};

void RunDialog(Workspace& ws, Dialogs& dialogs, const TemplateDialogRunner& run, std::string fileName) {
  TemplateListDialog dialog(ws, dialogs, std::move(fileName));
  run(dialog);
}

}  // namespace

void TemplatesMenuClick(Workspace& ws) {
  auto& c = ws.controls;
  bool haveTemplates = !ws.conversion.templateTable.Empty();
  // Apply needs both a referenced statement to label and a template to label it with.
  c.templatesApply.enabled = ws.conversion.referencedStatementCount != 0 && haveTemplates;
  c.templatesModify.enabled = haveTemplates;
  c.templatesNew.enabled = c.templatesOpen.enabled = true;
}

void TemplatesNewClick(Workspace& ws, Dialogs& dialogs, const TemplateDialogRunner& run) {
  CaptionUpdate caption{ws};
  ws.conversion.templateLines.clear();
  // With lines and table both empty, FormActivate finds nothing to show and hides all three
  // buttons until text is typed.
  ws.conversion.templateTable.Clear();
  RunDialog(ws, dialogs, run, "");
}

void TemplatesOpenClick(Workspace& ws, Dialogs& dialogs, const TemplateDialogRunner& run) {
  CaptionUpdate caption{ws};
  // Both are emptied before the file is chosen, so cancelling the choice also leaves no templates
  // behind.
  ws.conversion.templateLines.clear();
  ws.conversion.templateTable.Clear();
  auto chosen = dialogs.ChooseFile(TemplateFileDialogOptions());
  if (!chosen) return;
  ws.conversion.templateLines = SplitLines(ReadFileBytes(*chosen, ReadAs::TemplateFile));
  RunDialog(ws, dialogs, run, *chosen);
}

void TemplatesModifyClick(Workspace& ws, Dialogs& dialogs, const TemplateDialogRunner& run) {
  CaptionUpdate caption{ws};
  // The table is kept here: FormActivate finds no lines and so writes the dialog's text from the
  // table's entries.
  ws.conversion.templateLines.clear();
  RunDialog(ws, dialogs, run, "");
}

}  // namespace korvante
