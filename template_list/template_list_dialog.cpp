// The template list dialog's commands.
#include "template_list/template_list_dialog.h"

#include <algorithm>

#include "model/string_list.h"
#include "platform/files.h"
#include "templates/template_grammar.h"

namespace korvante {

// An empty templateFileName means the text has no file yet: Save then asks for one, and Save As
// stays hidden.
TemplateListDialog::TemplateListDialog(Workspace& ws, Dialogs& dialogs, std::string templateFileName)
    : ws_(ws), dialogs_(dialogs), templateFileName_(std::move(templateFileName)) {}

void TemplateListDialog::FormActivate() {
  saveButton.enabled = saveButton.visible = true;
  saveAsButton.enabled = saveAsButton.visible = !templateFileName_.empty();

  auto& lines = ws_.conversion.templateLines;
  // Lines that are all empty must not count as text, or the table would not be looked at below.
  lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
  std::string text;
  if (!lines.empty()) {
    for (const auto& line : lines) text += line + "\r\n";
    TemplateTextChange(text);
    okButton.enabled = okButton.visible = true;
    return;
  }
  if (ws_.conversion.templateTable.Empty()) {
    okButton.enabled = okButton.visible = false;
    saveButton.enabled = saveButton.visible = false;
    saveAsButton.enabled = saveAsButton.visible = false;
    return;
  }
  for (const auto& entry : ws_.conversion.templateTable) text += TemplateText(entry.text, *entry.object) + "\r\n";
  TemplateTextChange(text);
  // The text now carries the templates, and only a check that passes fills the table again.
  // Closing without one therefore returns no templates.
  ws_.conversion.templateTable.Clear();
}

void TemplateListDialog::TemplateTextChange(const std::string& text) {
  templateText_ = text;
  // Text the dialog fills in by itself counts as unchecked too, so a file just opened must pass
  // the check before OK closes the dialog.
  templatesChecked_ = false;
  okButton.enabled = okButton.visible = !templateText_.empty();
  saveButton.enabled = saveButton.visible = okButton.enabled;
  saveAsButton.enabled = saveAsButton.visible = okButton.enabled && !templateFileName_.empty();
}

bool TemplateListDialog::EnsureChecked() {
  if (templatesChecked_) return true;
  auto lines = SplitLines(templateText_);
  // The check does more than judge: when it passes, the workspace's table holds the parsed
  // templates, which the main window then uses.
  TemplateCheck check = CheckTemplateList(lines, ws_.conversion.templateTable);
  templatesChecked_ = check.checked;
  if (!check.checked) {
    int line = check.lineNumber - 1;
    int length = line < static_cast<int>(lines.size()) ? static_cast<int>(lines[line].size()) - 2 : 0;
    // Set before onFaultFound runs, because the window's handler reads selection() to mark the
    // line.
    selection_ = {line, std::max(length, 0)};
    if (onFaultFound) onFaultFound();
    dialogs_.Message(check.message, "ERROR");
  }
  return templatesChecked_;
}

// After a passed check FormClose returns true without a question, so the dialog closes at once.
bool TemplateListDialog::OkButtonClick() { return EnsureChecked(); }

void TemplateListDialog::SaveButtonClick() {
  if (!EnsureChecked()) return;
  if (templateFileName_.empty()) {
    // The chosen name is kept, so the next Save writes there without asking. A cancelled choice
    // leaves it empty, and nothing is written.
    if (auto chosen = dialogs_.ChooseFile(TemplateFileDialogOptions(true))) templateFileName_ = *chosen;
  }
  if (!templateFileName_.empty()) Write(templateFileName_);
}

void TemplateListDialog::SaveAsButtonClick() {
  if (!EnsureChecked()) return;
  // The chosen path is not kept: a later Save still writes to templateFileName_.
  if (auto chosen = dialogs_.ChooseFile(TemplateFileDialogOptions(true))) Write(*chosen);
}

bool TemplateListDialog::FormClose() {
  return templatesChecked_ || dialogs_.Confirm(kTemplatesNotCheckedQuestion, "WARNING !!");
}

void TemplateListDialog::Write(const std::string& path) { WriteFileAtomic(path, templateText_); }

}  // namespace korvante
