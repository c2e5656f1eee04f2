// TemplateListWindow: the template list dialog. It forwards its events to the TemplateListDialog
// model, shows a command's error, and mirrors the model's buttons and text. It can be
// resized and opens showing 25 lines of templates, where the screen has room for them.
#pragma once

#include <QDialog>
#include <functional>

#include "template_list/template_commands.h"

class QPlainTextEdit;
class QPushButton;

namespace korvante {

class TemplateListWindow : public QDialog {
  Q_OBJECT

 public:
  // dialogs shows the errors that end a command; the model asks its own questions.
  TemplateListWindow(QWidget* owner, TemplateListDialog& model, Dialogs& dialogs);
  ~TemplateListWindow() override;

  // Every way of closing (OK, the close box, Escape) asks the model first.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TemplateTextChange();
  void OkButtonClick();
  void SaveButtonClick();
  void SaveAsButtonClick();

  // Runs a command; an error it raises ends it and is shown. Then the buttons follow.
  void Run(const std::function<void()>& command);
  // Runs a command that checks the text first; after a failed check the keyboard focus
  // is back in the text, on the faulty line.
  void RunChecked(const std::function<void()>& command);
  void ArrangeControls(QWidget* owner);
  void SelectFaultyLine();
  void ShowModelText();
  void MirrorButtons();

  TemplateListDialog& model_;
  Dialogs& dialogs_;
  bool showingModelText_ = false;

  QPlainTextEdit* templateEdit_;
  QPushButton* okButton_;
  QPushButton* saveButton_;
  QPushButton* saveAsButton_;
};

// The runner the main window gives the Templates commands: a TemplateListWindow owned by owner,
// shown modally over the model and destroyed when its modal run ends.
TemplateDialogRunner QtTemplateDialogRunner(QWidget* owner, Dialogs& dialogs);

}  // namespace korvante
