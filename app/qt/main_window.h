// MainWindow: the main window. It owns the workspace, forwards every event to its command in
// the core, shows a command's error and then mirrors the workspace into its controls:
// captions and states, the label editor, the grid and its current row, the current file
// in the status bar. The source view follows the text by itself. It mirrors the
// workspace before every box a command shows, too.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/layout.h"
#include "app/qt/mirroring_dialogs.h"
#include "template_list/template_commands.h"
#include "window/dialogs.h"
#include "window/workspace.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPushButton;
class QShortcut;
class QTableView;

namespace korvante {

class ElidedLabel;
class GridModel;
class SourceView;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The window for a run with startupFile ("" for none); dialogs asks the user.
  MainWindow(const std::string& startupFile, Dialogs& dialogs, QWidget* parent = nullptr);
  ~MainWindow() override;

  Workspace& State() { return ws_; }

  // The window's events, public so that tests can raise them directly.
  // The start-up sequence: runs on the first activation only; later calls do nothing.
  void FormActivate();
  void FormResize();
  void LoadButtonClick();
  void SaveButtonClick();
  void FileMenuClick();
  void FileSaveAsClick();
  void FileClearClick();
  void FileThresholdClick();
  void FileAutomateClick();
  void FileExitClick();
  void RefGridDblClick(const QModelIndex& index);
  void RefGridContextPopup(const QPoint& where);
  void LabelEditChange(const QString& text);
  void ApplyButtonClick();
  void EditMenuClick();
  void EditUndoClick();
  void EditRedoClick();
  void ActionMenuClick();
  void PopupEditClick();
  void PopupGenerateClick();
  void PopupAutomaticClick();
  void PopupSplitClick();
  void ActionSplitAllClick();
  void ActionListClick();
  void TemplatesMenuClick();
  void TemplatesApplyClick();
  void TemplatesNewClick();
  void TemplatesOpenClick();
  void TemplatesModifyClick();
  void HelpMenuClick();
  // A file dropped on the window: loaded as Load would, while Load is offered.
  void FileDropped(const std::string& path);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  using Handler = void (MainWindow::*)();
  struct ActionMirror {
    ControlState WindowControls::*state;
    QAction* action;
    char mnemonic;  // the letter Alt reaches it by
  };

  void CreateControls();
  void CreateActions();
  QAction* AddEntry(QMenu* menu, const char* name, ControlState WindowControls::*state,
                    char mnemonic, Handler handler);
  // Runs a command; an error it raises ends it and is shown. Then the controls follow.
  // A command that arrives while another one lets events through is held back and run
  // after it, so no command ever runs inside another.
  void Run(std::function<void()> command);
  // Mirrors the workspace, then carries out the requests it holds (focus, context menu,
  // close), which wait for the end of a command.
  void Sync();
  void MirrorState();
  void SyncCurrentRow();
  // Widens the Label column when a label no longer fits and there is room.
  void FitLabelColumn();
  void ArrangeControls();
  void PlaceControls(const ControlLayout& layout);
  // The grid's keys: Enter and F2 act as a double-click (Enter presses Apply instead while
  // it is offered), Shift+F10 and the Menu key open the context menu over the current
  // cell. True when the event was one of them.
  bool GridKeyPress(const QKeyEvent& key);
  // A plain Enter while the label editor offers Apply, the window's default button.
  bool PressesApply(const QKeyEvent& key) const;
  // What the last command did, until the next one says otherwise.
  void ShowStatus(const std::string& status);

  Workspace ws_;
  MirroringDialogs dialogs_;
  TemplateDialogRunner templateDialog_;
  bool activated_ = false;
  bool running_ = false;
  std::deque<std::function<void()>> held_;
  std::optional<QPoint> popMenuAt_;  // the context menu opens here at the next mirror
  int labelWidthFitted_ = 0;         // what the longest label needed when last fitted
  int labelColumnSet_ = 0;           // the Label column's width as the window last set it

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
  QShortcut* closeEditor_;
  ElidedLabel* loadStatus_;
  ElidedLabel* currentPath_;
  std::vector<ActionMirror> actionMirrors_;
};

}  // namespace korvante
