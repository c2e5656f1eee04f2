// The main window: its controls, their wiring, and the mirror of the workspace.
#include "app/qt/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTableView>
#include <algorithm>
#include <exception>

#include "analysis/source_loading.h"
#include "app/main_window_commands.h"
#include "conversion/apply.h"
#include "conversion/edit_commands.h"
#include "conversion/label_editor.h"
#include "conversion/menus.h"
#include "conversion/split.h"
#include "conversion/template_run.h"
#include "platform/qt/fixed_font.h"
#include "platform/qt/grid_model.h"
#include "platform/qt/source_view.h"
#include "saving/batch_automation.h"
#include "saving/saving.h"
#include "settings/qt/help_window.h"
#include "settings/qt/threshold_dialog.h"
#include "template_list/qt/template_list_window.h"
#include "template_list/template_commands.h"

namespace korvante {

namespace {

QString Latin1(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.width, r.height); }

bool IsRightButtonEvent(const QEvent& event) {
  auto type = event.type();
  return (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
          type == QEvent::MouseButtonDblClick) &&
         static_cast<const QMouseEvent&>(event).button() == Qt::RightButton;
}

// A doubled "&" in a caption shows as one "&" in buttons and menu entries alike.
template <class Control>
void Mirror(Control* control, const ControlState& state) {
  control->setText(Latin1(state.caption));
  control->setEnabled(state.enabled);
  control->setVisible(state.visible);
}

}  // namespace

MainWindow::MainWindow(const std::string& startupFile, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), templateDialog_(QtTemplateDialogRunner(this, dialogs)) {
  CreateMainWindow(ws_, startupFile);
  setObjectName("MainWindow");
  QFont font("MS Sans Serif");
  font.setPixelSize(11);
  setFont(font);
  CreateControls();
  CreateActions();
  Sync();
}

// The controls read the workspace, so they go before it does.
MainWindow::~MainWindow() { delete central_; }

void MainWindow::CreateControls() {
  central_ = new QWidget(this);
  setCentralWidget(central_);
  central_->installEventFilter(this);

  sourceRE_ = new SourceView(ws_.sourceText, central_);
  sourceRE_->setObjectName("SourceRE");

  gridModel_ = new GridModel(ws_.refGrid, ws_.sourceText, this);
  refGrid_ = new QTableView(central_);
  refGrid_->setObjectName("RefGrid");
  refGrid_->setModel(gridModel_);
  refGrid_->setFont(FixedFont(11));
  refGrid_->verticalHeader()->hide();
  refGrid_->verticalHeader()->setMinimumSectionSize(1);
  refGrid_->verticalHeader()->setDefaultSectionSize(18);
  refGrid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  refGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  refGrid_->setColumnWidth(0, 79);
  refGrid_->setColumnWidth(1, 463);
  refGrid_->setShowGrid(true);
  refGrid_->setWordWrap(false);
  refGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
  refGrid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  refGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  refGrid_->setTabKeyNavigation(true);
  refGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
  refGrid_->viewport()->installEventFilter(this);

  labelCaption_ = new QLabel(central_);
  labelCaption_->setObjectName("LabelCaption");
  QFont bold;  // the window's font, in bold
  bold.setBold(true);
  labelCaption_->setFont(bold);

  labelEdit_ = new QLineEdit(central_);
  labelEdit_->setObjectName("LabelEdit");
  labelEdit_->setFont(FixedFont(12));

  applyButton_ = new QPushButton(central_);
  applyButton_->setObjectName("ApplyButton");
  applyButton_->setDefault(true);
  loadButton_ = new QPushButton(central_);
  loadButton_->setObjectName("LoadButton");
  saveButton_ = new QPushButton(central_);
  saveButton_->setObjectName("SaveButton");

  // Where a batch run tells which file it is converting.
  statusBar()->setObjectName("StatusBar");
}

QAction* MainWindow::AddEntry(QMenu* menu, const char* name, ControlState WindowControls::*state,
                          Handler handler) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(name);
  actionMirrors_.push_back({state, action});
  connect(action, &QAction::triggered, this, handler);
  return action;
}

void MainWindow::CreateActions() {
  using C = WindowControls;
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");

  QMenu* file = bar->addMenu("File");
  file->setObjectName("FileMenu");
  connect(file, &QMenu::aboutToShow, this, &MainWindow::FileMenuClick);
  AddEntry(file, "FileLoad", &C::fileLoad, &MainWindow::LoadButtonClick);
  AddEntry(file, "FileSave", &C::fileSave, &MainWindow::SaveButtonClick);
  AddEntry(file, "FileSaveAs", &C::fileSaveAs, &MainWindow::FileSaveAsClick);
  AddEntry(file, "FileClear", &C::fileClear, &MainWindow::FileClearClick);
  AddEntry(file, "FileThreshold", &C::fileThreshold, &MainWindow::FileThresholdClick);
  AddEntry(file, "FileAutomate", &C::fileAutomate, &MainWindow::FileAutomateClick);
  AddEntry(file, "FileExit", &C::fileExit, &MainWindow::FileExitClick);

  QMenu* actions = bar->addMenu(QString());
  actions->setObjectName("ActionMenu");
  actionMirrors_.push_back({&C::actionMenu, actions->menuAction()});
  connect(actions, &QMenu::aboutToShow, this, &MainWindow::ActionMenuClick);
  AddEntry(actions, "ActionEdit", &C::actionEdit, &MainWindow::PopupEditClick);
  AddEntry(actions, "ActionGenerate", &C::actionGenerate, &MainWindow::PopupGenerateClick);
  AddEntry(actions, "ActionAutomatic", &C::actionAutomatic, &MainWindow::PopupAutomaticClick);
  AddEntry(actions, "ActionSplit", &C::actionSplit, &MainWindow::PopupSplitClick);
  AddEntry(actions, "ActionSplitAll", &C::actionSplitAll, &MainWindow::ActionSplitAllClick);
  AddEntry(actions, "ActionList", &C::actionList, &MainWindow::ActionListClick);

  QMenu* templates = bar->addMenu(QString());
  templates->setObjectName("TemplatesMenu");
  actionMirrors_.push_back({&C::templatesMenu, templates->menuAction()});
  connect(templates, &QMenu::aboutToShow, this, &MainWindow::TemplatesMenuClick);
  AddEntry(templates, "TemplatesApply", &C::templatesApply, &MainWindow::TemplatesApplyClick);
  AddEntry(templates, "TemplatesNew", &C::templatesNew, &MainWindow::TemplatesNewClick);
  AddEntry(templates, "TemplatesModify", &C::templatesModify, &MainWindow::TemplatesModifyClick);
  AddEntry(templates, "TemplatesOpen", &C::templatesOpen, &MainWindow::TemplatesOpenClick);

  // Help is a command of its own on the menu bar, not a menu.
  QAction* help = bar->addAction("Help");
  help->setObjectName("HelpMenu");
  connect(help, &QAction::triggered, this, &MainWindow::HelpMenuClick);

  popMenu_ = new QMenu(this);
  popMenu_->setObjectName("PopMenu");
  AddEntry(popMenu_, "PopupEdit", &C::popupEdit, &MainWindow::PopupEditClick);
  AddEntry(popMenu_, "PopupGenerate", &C::popupGenerate, &MainWindow::PopupGenerateClick);
  AddEntry(popMenu_, "PopupAutomatic", &C::popupAutomatic, &MainWindow::PopupAutomaticClick);
  AddEntry(popMenu_, "PopupSplit", &C::popupSplit, &MainWindow::PopupSplitClick);

  connect(loadButton_, &QPushButton::clicked, this, &MainWindow::LoadButtonClick);
  connect(saveButton_, &QPushButton::clicked, this, &MainWindow::SaveButtonClick);
  connect(applyButton_, &QPushButton::clicked, this, &MainWindow::ApplyButtonClick);
  connect(labelEdit_, &QLineEdit::textEdited, this, &MainWindow::LabelEditChange);
  // Apply is the window's default button: Enter in the label editor presses it.
  connect(labelEdit_, &QLineEdit::returnPressed, this, [this] {
    if (applyButton_->isEnabled()) applyButton_->click();
  });

  connect(refGrid_, &QTableView::doubleClicked, this, &MainWindow::RefGridDblClick);
  connect(refGrid_, &QTableView::customContextMenuRequested, this, &MainWindow::RefGridContextPopup);
  connect(refGrid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // A model reset clears the view's current cell; the grid keeps its row.
            if (current.isValid()) ws_.refGrid.SetCurrentRow(current.row() + 1);
          });
}

void MainWindow::Run(std::function<void()> command) {
  if (running_) {
    held_.push_back(std::move(command));
    return;
  }
  running_ = true;
  try {
    command();
  } catch (const std::exception& error) {
    dialogs_.ShowError(error.what());
  }
  running_ = false;
  Sync();
  while (!held_.empty()) {
    std::function<void()> next = std::move(held_.front());
    held_.pop_front();
    Run(std::move(next));
  }
}

void MainWindow::Sync() {
  WindowControls& c = ws_.controls;
  setWindowTitle(Latin1(c.caption));
  for (const ActionMirror& mirror : actionMirrors_) Mirror(mirror.action, c.*mirror.state);
  Mirror(labelCaption_, c.labelCaption);
  Mirror(applyButton_, c.applyButton);
  Mirror(loadButton_, c.loadButton);
  Mirror(saveButton_, c.saveButton);

  // Setting the text would move the cursor to its end while the user types.
  QString text = Latin1(c.labelEdit.caption);
  if (labelEdit_->text() != text) {
    int cursor = labelEdit_->cursorPosition();
    labelEdit_->setText(text);
    labelEdit_->setCursorPosition(cursor);
  }
  labelEdit_->setEnabled(c.labelEdit.enabled);
  labelEdit_->setVisible(c.labelEdit.visible);
  if (c.focusLabelEdit) {
    c.focusLabelEdit = false;
    labelEdit_->setFocus();
  }

  gridModel_->Refresh();
  SyncCurrentRow();

  if (popMenuAt_) {
    popMenu_->popup(*popMenuAt_);
    popMenuAt_.reset();
  }
  if (c.closeRequested) {
    c.closeRequested = false;
    close();
  }
}

void MainWindow::SyncCurrentRow() {
  int row = ws_.refGrid.CurrentRow() - 1;  // the view has no heading row
  QModelIndex current = refGrid_->currentIndex();
  if (current.isValid() ? current.row() == row : row < 0) return;
  refGrid_->setCurrentIndex(row < 0 ? QModelIndex()
                                    : gridModel_->index(row, std::max(current.column(), 0)));
}

void MainWindow::PlaceControls(const ControlLayout& layout) {
  sourceRE_->setGeometry(ToQRect(layout.sourceRE));
  refGrid_->setGeometry(ToQRect(layout.refGrid));
  labelCaption_->setGeometry(ToQRect(layout.labelCaption));
  labelEdit_->setGeometry(ToQRect(layout.labelEdit));
  applyButton_->setGeometry(ToQRect(layout.applyButton));
  loadButton_->setGeometry(ToQRect(layout.loadButton));
  saveButton_->setGeometry(ToQRect(layout.saveButton));
}

void MainWindow::FormActivate() {
  if (activated_) return;
  activated_ = true;
  Run([this] {
    PlaceControls(ArrangeControls(ws_, central_->width(), central_->height()));
    korvante::FormActivate(ws_, dialogs_);
  });
}

void MainWindow::FormResize() {
  Run([this] { PlaceControls(ArrangeControls(ws_, central_->width(), central_->height())); });
}

void MainWindow::LoadButtonClick() {
  Run([this] { korvante::LoadButtonClick(ws_, dialogs_); });
}

void MainWindow::SaveButtonClick() {
  Run([this] { korvante::SaveButtonClick(ws_, dialogs_); });
}

void MainWindow::FileMenuClick() {
  Run([this] { korvante::FileMenuClick(ws_); });
}

void MainWindow::FileSaveAsClick() {
  Run([this] { korvante::FileSaveAsClick(ws_, dialogs_); });
}

void MainWindow::FileClearClick() {
  Run([this] { korvante::FileClearClick(ws_); });
}

void MainWindow::FileThresholdClick() {
  Run([this] { korvante::FileThresholdClick(this, ws_); });
}

void MainWindow::FileAutomateClick() {
  Run([this] {
    auto clearProgress = qScopeGuard([this] { statusBar()->clearMessage(); });
    korvante::FileAutomateClick(ws_, dialogs_, [this](int index, int count, const std::string& name) {
      QString shownName = QFile::decodeName(QByteArray::fromStdString(name));
      statusBar()->showMessage(QString("File %1 of %2: %3").arg(index).arg(count).arg(shownName));
      gridModel_->Refresh();  // the grid of the file before, as converted
      dialogs_.ProcessPendingEvents();
    });
  });
}

void MainWindow::FileExitClick() { close(); }

void MainWindow::RefGridDblClick(const QModelIndex& index) {
  Run([this, row = index.row() + 1] {  // the view has no heading row
    ws_.refGrid.SetCurrentRow(row);
    korvante::RefGridDblClick(ws_, dialogs_, Sender::User);
  });
}

void MainWindow::RefGridContextPopup(const QPoint& where) {
  Run([this, where] {
    if (korvante::RefGridContextPopup(ws_)) popMenuAt_ = refGrid_->viewport()->mapToGlobal(where);
  });
}

void MainWindow::LabelEditChange(const QString& text) {
  Run([this, typed = text.toLatin1().toStdString()] {
    ws_.controls.labelEdit.caption = typed;
    korvante::LabelEditChange(ws_);
  });
}

void MainWindow::ApplyButtonClick() {
  Run([this] { korvante::ApplyButtonClick(ws_, dialogs_, Sender::User); });
}

void MainWindow::ActionMenuClick() {
  Run([this] { korvante::ActionMenuClick(ws_); });
}

void MainWindow::PopupEditClick() {
  Run([this] { korvante::PopupEditClick(ws_); });
}

void MainWindow::PopupGenerateClick() {
  Run([this] { korvante::PopupGenerateClick(ws_, dialogs_); });
}

void MainWindow::PopupAutomaticClick() {
  Run([this] { korvante::PopupAutomaticClick(ws_, dialogs_); });
}

void MainWindow::PopupSplitClick() {
  Run([this] { korvante::PopupSplitClick(ws_, dialogs_); });
}

void MainWindow::ActionSplitAllClick() {
  Run([this] { korvante::ActionSplitAllClick(ws_, dialogs_); });
}

void MainWindow::ActionListClick() {
  Run([this] { korvante::ActionListClick(ws_, dialogs_); });
}

void MainWindow::TemplatesMenuClick() {
  Run([this] { korvante::TemplatesMenuClick(ws_); });
}

void MainWindow::TemplatesApplyClick() {
  Run([this] { korvante::TemplatesApplyClick(ws_, dialogs_); });
}

void MainWindow::TemplatesNewClick() {
  Run([this] { korvante::TemplatesNewClick(ws_, dialogs_, templateDialog_); });
}

void MainWindow::TemplatesOpenClick() {
  Run([this] { korvante::TemplatesOpenClick(ws_, dialogs_, templateDialog_); });
}

void MainWindow::TemplatesModifyClick() {
  Run([this] { korvante::TemplatesModifyClick(ws_, dialogs_, templateDialog_); });
}

void MainWindow::HelpMenuClick() {
  Run([this] { ShowHelp(this); });
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The start-up sequence runs once the window is up, not inside the show.
  if (!activated_) QMetaObject::invokeMethod(this, &MainWindow::FormActivate, Qt::QueuedConnection);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (running_) {
    // The command under way still works on the workspace: the window closes after it,
    // in turn with the commands held back before.
    event->ignore();
    held_.push_back([this] { ws_.controls.closeRequested = true; });
    return;
  }
  Run([this] { korvante::FormClose(ws_); });
  held_.clear();  // a closed window runs nothing more
  QMainWindow::closeEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == central_) {
    if (event->type() == QEvent::Resize) FormResize();
  } else if (IsRightButtonEvent(*event)) {
    // On the grid: the context menu acts on the grid's current row, so a right click
    // leaves it where it is instead of moving it to the row under the mouse.
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace korvante
