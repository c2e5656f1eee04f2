// TemplateListDialog: the template list dialog's state and commands, without a toolkit.
// The dialog works directly on the workspace's TemplateLines and TemplateTable; what
// TemplateTable holds when it closes is what the main window uses afterwards.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "window/dialogs.h"
#include "window/workspace.h"

namespace korvante {

inline constexpr const char* kTemplatesNotCheckedQuestion =
    "Templates not checked, will not be returned!";

// Every file choice of the template commands: a template file, to read or to write.
inline FileDialogOptions TemplateFileDialogOptions(bool saving = false) {
  FileDialogOptions options;
  options.kind = FileKind::Template;
  options.saving = saving;
  return options;
}

class TemplateListDialog {
 public:
  // The faulty line a failed check selects: its first length characters.
  struct Selection {
    int line = -1;  // 0-based; -1 when nothing is selected
    int length = 0;
  };

  TemplateListDialog(Workspace& ws, Dialogs& dialogs, std::string templateFileName);

  // Shown: fills the text from TemplateLines, or else from TemplateTable.
  void FormActivate();
  // The text changed, by typing or by the dialog itself. Lines end with CR LF.
  void TemplateTextChange(const std::string& text);
  // True when the dialog may close: the text is checked.
  bool OkButtonClick();
  void SaveButtonClick();
  void SaveAsButtonClick();
  // True when the dialog may close; asks first when the text is not checked.
  bool FormClose();

  const std::string& templateText() const { return templateText_; }
  const std::string& templateFileName() const { return templateFileName_; }
  bool templatesChecked() const { return templatesChecked_; }
  const Selection& selection() const { return selection_; }

  // Runs when a check fails, before the "ERROR" box: the window selects the faulty line
  // there, so that the box stands over the line it names.
  std::function<void()> onFaultFound;

  ControlState okButton{"OK", false, false};
  ControlState saveButton{"Save"};
  ControlState saveAsButton{"Save As"};

 private:
  // Runs the check when the text changed since the last one; true when it passes.
  bool EnsureChecked();
  void Write(const std::string& path);

  Workspace& ws_;
  Dialogs& dialogs_;
  std::string templateFileName_;
  std::string templateText_;
  bool templatesChecked_ = false;
  Selection selection_;
};

}  // namespace korvante
