// TForm1: the main window. It owns the workspace, forwards every event to its command in
// the core, shows a command's error and then mirrors the workspace into its controls:
// captions and states, the label editor, the grid and its current row. The source view
// follows the text by itself.
#pragma once

#include <QMainWindow>
#include <functional>
#include <string>
#include <vector>

#include "app/layout.h"
#include "app/workspace.h"
#include "platform/dialogs.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace korvante {

class GridModel;
class SourceView;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // The window for a run with startupFile ("" for none); dialogs asks the user.
  TForm1(const std::string& startupFile, Dialogs& dialogs, QWidget* parent = nullptr);
  ~TForm1() override;

  Workspace& State() { return ws_; }

  // The window's events, public so that tests can raise them directly.
  // The start-up sequence: runs on the first activation only; later calls do nothing.
  void FormActivate();
  void FormResize();
  void LoadButtonClick();
  void FileMenuClick();
  void FileClearClick();
  void FileExitClick();
  void LabelEditChange(const QString& text);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Handler = void (TForm1::*)();
  struct ActionMirror {
    ControlState WindowControls::*state;
    QAction* action;
  };

  void CreateControls();
  void CreateActions();
  QAction* AddEntry(QMenu* menu, const char* name, ControlState WindowControls::*state,
                    Handler handler);
  // Runs a command; an error it raises ends it and is shown. Then the controls follow.
  void Run(const std::function<void()>& command);
  void Sync();
  void SyncCurrentRow();
  void PlaceControls(const ControlLayout& layout);

  // ---- Commands still to be built. Each entry is wired to its handler here, and each
  // ---- handler does nothing until its command is written.
  void ApplyButtonClick() {}
  void RefGridDblClick() {}
  void RefGridContextPopup(const QPoint& /*where*/) {}
  void SaveButtonClick() {}
  void FileSaveAsClick() {}
  void FileThresholdClick() {}
  void FileAutomateClick() {}
  void ActionMenuClick() {}
  void PopupEditClick() {}
  void PopupGenerateClick() {}
  void PopupAutomaticClick() {}
  void PopupSplitClick() {}
  void ActionSplitAllClick() {}
  void ActionListClick() {}
  void TemplatesMenuClick() {}
  void TemplatesApplyClick() {}
  void TemplatesNewClick() {}
  void TemplatesModifyClick() {}
  void TemplatesOpenClick() {}
  void HelpMenuClick() {}
  void FormClose() {}
  // ---- End of the commands still to be built.

  Workspace ws_;
  Dialogs& dialogs_;
  bool activated_ = false;

  QWidget* central_;
  SourceView* sourceRE_;
  QTableView* refGrid_;
  GridModel* gridModel_;
  QLabel* labelCaption_;
  QLineEdit* labelEdit_;
  QPushButton* applyButton_;
  QPushButton* loadButton_;
  QPushButton* saveButton_;
  QMenu* popMenu_;
  std::vector<ActionMirror> actionMirrors_;
};

}  // namespace korvante
