// The main window: its controls, their wiring, and the mirror of the workspace.
#include "app/qt/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QStatusBar>
#include <QTableView>
#include <algorithm>
#include <exception>

#include "analysis/source_loading.h"
#include "app/load_status.h"
#include "app/main_window_commands.h"
#include "conversion/apply.h"
#include "platform/qt/elided_label.h"
#include "platform/qt/fixed_font.h"
#include "saving/batch_automation.h"
#include "saving/saving.h"
#include "settings/qt/help_window.h"
#include "settings/qt/threshold_dialog.h"
#include "template_list/qt/template_list_window.h"
#include "template_list/template_commands.h"
#include "window/edit_commands.h"
#include "window/label_editor.h"
#include "window/menus.h"
#include "window/qt/grid_model.h"
#include "window/qt/source_view.h"
#include "window/source_commands.h"
#include "window/split_commands.h"
#include "window/template_run_commands.h"
#include "window/undo_commands.h"

namespace korvante {

namespace {

QString Latin1(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

constexpr int kLabelColumnWidth = 79;

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.width, r.height); }

bool IsRightButtonEvent(const QEvent& event) {
  auto type = event.type();
  return (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
          type == QEvent::MouseButtonDblClick) &&
         static_cast<const QMouseEvent&>(event).button() == Qt::RightButton;
}

QString FileNameText(const std::string& bytes) {
  return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// A doubled "&" in a caption shows as one "&" in buttons and menu entries alike.
template <class Control>
void Mirror(Control* control, const ControlState& state, const QString& text) {
  control->setText(text);
  control->setEnabled(state.enabled);
  control->setVisible(state.visible);
}

template <class Control>
void Mirror(Control* control, const ControlState& state) {
  Mirror(control, state, Latin1(state.caption));
}

// The caption with its mnemonic marked: an "&" before the letter, in either case, where
// it begins a word, else where it first stands.
QString WithMnemonic(const QString& caption, char letter) {
  const QChar wanted = QChar(letter).toLower();
  qsizetype first = -1;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i].toLower() != wanted) continue;
    if (i == 0 || caption[i - 1] == ' ') return QString(caption).insert(i, '&');
    if (first < 0) first = i;
  }
  return first < 0 ? caption : QString(caption).insert(first, '&');
}

// The one local file a drag brings, or "" when it brings anything else.
QString DroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().front();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

bool OpensContextMenu(const QKeyEvent& key) {
  return key.key() == Qt::Key_Menu ||
         (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
}

bool IsPlainEnter(const QKeyEvent& key) {
  return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
         (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool ActsAsDoubleClick(const QKeyEvent& key) {
  return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_F2;
}

}  // namespace

MainWindow::MainWindow(const std::string& startupFile, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs, [this] { MirrorState(); }),
      templateDialog_(QtTemplateDialogRunner(this, dialogs_)) {
  CreateMainWindow(ws_, startupFile);
  setObjectName("MainWindow");
  setAcceptDrops(true);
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

  sourceRE_ = new SourceView(ws_.conversion.sourceText, ws_.view, central_);
  sourceRE_->setObjectName("SourceRE");
  sourceRE_->setAcceptDrops(false);  // a dropped file goes to the window

  gridModel_ = new GridModel(ws_.conversion.refGrid, ws_.conversion.sourceText, this);
  refGrid_ = new QTableView(central_);
  refGrid_->setObjectName("RefGrid");
  refGrid_->setModel(gridModel_);
  refGrid_->setFont(FixedFont(11));
  refGrid_->verticalHeader()->hide();
  refGrid_->verticalHeader()->setMinimumSectionSize(1);
  refGrid_->verticalHeader()->setDefaultSectionSize(18);
  refGrid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  refGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // The Source Code column takes the width the Label column leaves.
  refGrid_->horizontalHeader()->setStretchLastSection(true);
  refGrid_->setColumnWidth(0, kLabelColumnWidth);
  labelColumnSet_ = kLabelColumnWidth;
  refGrid_->setColumnWidth(1, 463);
  refGrid_->setShowGrid(true);
  refGrid_->setWordWrap(false);
  refGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
  refGrid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  refGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  refGrid_->setTabKeyNavigation(true);
  refGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
  refGrid_->installEventFilter(this);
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

  // What the last load found; a batch run's progress covers it for a while. On the
  // right, the file being worked on.
  statusBar()->setObjectName("StatusBar");
  loadStatus_ = new ElidedLabel(Qt::ElideRight, statusBar());
  loadStatus_->setObjectName("LoadStatus");
  statusBar()->addWidget(loadStatus_, 1);
  currentPath_ = new ElidedLabel(Qt::ElideMiddle, statusBar());
  currentPath_->setObjectName("CurrentPath");
  statusBar()->addPermanentWidget(currentPath_);
}

QAction* MainWindow::AddEntry(QMenu* menu, const char* name, ControlState WindowControls::*state,
                              char mnemonic, Handler handler) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(name);
  actionMirrors_.push_back({state, action, mnemonic});
  connect(action, &QAction::triggered, this, handler);
  return action;
}

void MainWindow::CreateActions() {
  using C = WindowControls;
  QMenuBar* bar = menuBar();
  bar->setObjectName("mainMenu");

  QMenu* file = bar->addMenu("&File");
  file->setObjectName("FileMenu");
  connect(file, &QMenu::aboutToShow, this, &MainWindow::FileMenuClick);
  AddEntry(file, "FileLoad", &C::fileLoad, 'L', &MainWindow::LoadButtonClick)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  AddEntry(file, "FileSave", &C::fileSave, 'S', &MainWindow::SaveButtonClick)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  AddEntry(file, "FileSaveAs", &C::fileSaveAs, 'A', &MainWindow::FileSaveAsClick)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  AddEntry(file, "FileClear", &C::fileClear, 'C', &MainWindow::FileClearClick);
  AddEntry(file, "FileThreshold", &C::fileThreshold, 'T', &MainWindow::FileThresholdClick);
  AddEntry(file, "FileAutomate", &C::fileAutomate, 'U', &MainWindow::FileAutomateClick);
  AddEntry(file, "FileExit", &C::fileExit, 'X', &MainWindow::FileExitClick)
      ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  QMenu* edit = bar->addMenu("&Edit");
  edit->setObjectName("EditMenu");
  connect(edit, &QMenu::aboutToShow, this, &MainWindow::EditMenuClick);
  AddEntry(edit, "EditUndo", &C::editUndo, 'U', &MainWindow::EditUndoClick)->setShortcuts(QKeySequence::Undo);
  AddEntry(edit, "EditRedo", &C::editRedo, 'R', &MainWindow::EditRedoClick)
      ->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});

  QMenu* actions = bar->addMenu(QString());
  actions->setObjectName("ActionMenu");
  actionMirrors_.push_back({&C::actionMenu, actions->menuAction(), 'A'});
  connect(actions, &QMenu::aboutToShow, this, &MainWindow::ActionMenuClick);
  AddEntry(actions, "ActionEdit", &C::actionEdit, 'E', &MainWindow::PopupEditClick);
  AddEntry(actions, "ActionGenerate", &C::actionGenerate, 'G', &MainWindow::PopupGenerateClick);
  AddEntry(actions, "ActionAutomatic", &C::actionAutomatic, 'U', &MainWindow::PopupAutomaticClick);
  AddEntry(actions, "ActionSplit", &C::actionSplit, 'S', &MainWindow::PopupSplitClick);
  AddEntry(actions, "ActionSplitAll", &C::actionSplitAll, 'A', &MainWindow::ActionSplitAllClick);
  AddEntry(actions, "ActionList", &C::actionList, 'L', &MainWindow::ActionListClick);

  QMenu* templates = bar->addMenu(QString());
  templates->setObjectName("TemplatesMenu");
  actionMirrors_.push_back({&C::templatesMenu, templates->menuAction(), 'T'});
  connect(templates, &QMenu::aboutToShow, this, &MainWindow::TemplatesMenuClick);
  AddEntry(templates, "TemplatesApply", &C::templatesApply, 'A', &MainWindow::TemplatesApplyClick);
  AddEntry(templates, "TemplatesNew", &C::templatesNew, 'N', &MainWindow::TemplatesNewClick);
  AddEntry(templates, "TemplatesModify", &C::templatesModify, 'M', &MainWindow::TemplatesModifyClick);
  AddEntry(templates, "TemplatesOpen", &C::templatesOpen, 'O', &MainWindow::TemplatesOpenClick);

  // Help is a command of its own on the menu bar, not a menu.
  QAction* help = bar->addAction("&Help");
  help->setObjectName("HelpMenu");
  help->setShortcut(QKeySequence(Qt::Key_F1));
  connect(help, &QAction::triggered, this, &MainWindow::HelpMenuClick);

  popMenu_ = new QMenu(this);
  popMenu_->setObjectName("PopMenu");
  AddEntry(popMenu_, "PopupEdit", &C::popupEdit, 'E', &MainWindow::PopupEditClick);
  AddEntry(popMenu_, "PopupGenerate", &C::popupGenerate, 'G', &MainWindow::PopupGenerateClick);
  AddEntry(popMenu_, "PopupAutomatic", &C::popupAutomatic, 'U', &MainWindow::PopupAutomaticClick);
  AddEntry(popMenu_, "PopupSplit", &C::popupSplit, 'S', &MainWindow::PopupSplitClick);

  // Esc closes the open label editor without applying.
  closeEditor_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(closeEditor_, &QShortcut::activated, this,
          [this] { Run([this] { CloseLabelEditor(ws_); }); });

  connect(loadButton_, &QPushButton::clicked, this, &MainWindow::LoadButtonClick);
  connect(saveButton_, &QPushButton::clicked, this, &MainWindow::SaveButtonClick);
  connect(applyButton_, &QPushButton::clicked, this, &MainWindow::ApplyButtonClick);
  connect(labelEdit_, &QLineEdit::textEdited, this, &MainWindow::LabelEditChange);

  connect(refGrid_, &QTableView::doubleClicked, this, &MainWindow::RefGridDblClick);
  connect(refGrid_, &QTableView::customContextMenuRequested, this, &MainWindow::RefGridContextPopup);
  connect(refGrid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // A model reset clears the view's current cell; the grid keeps its row.
            if (current.isValid()) ws_.conversion.refGrid.SetCurrentRow(current.row() + 1);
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
  // File > Load and Save follow their buttons at all times, not only when the menu
  // opens, so that Ctrl+O and Ctrl+S are offered exactly when the buttons are.
  korvante::FileMenuClick(ws_);
  korvante::EditMenuClick(ws_);  // so do Ctrl+Z and the redo keys
  running_ = false;
  Sync();
  while (!held_.empty()) {
    std::function<void()> next = std::move(held_.front());
    held_.pop_front();
    Run(std::move(next));
  }
}

void MainWindow::Sync() {
  MirrorState();
  WindowControls& c = ws_.controls;
  if (c.focusLabelEdit) {
    c.focusLabelEdit = false;
    labelEdit_->setFocus();
    // The editor opens on the number or the proposed label: what the user types replaces it.
    labelEdit_->selectAll();
  }
  if (popMenuAt_) {
    popMenu_->popup(*popMenuAt_);
    popMenuAt_.reset();
  }
  if (c.closeRequested) {
    c.closeRequested = false;
    close();
  }
}

void MainWindow::MirrorState() {
  WindowControls& c = ws_.controls;
  setWindowTitle(FileNameText(WindowTitle(ws_)));
  setWindowModified(ws_.history.Modified());
  // A closing label editor hands the keyboard back to the grid: left to Qt, the focus
  // would pass on to the next button, Save, where a Space would save (and exit).
  QWidget* focused = focusWidget();
  if (!c.labelEdit.visible && (focused == labelEdit_ || focused == applyButton_))
    refGrid_->setFocus();
  for (const ActionMirror& mirror : actionMirrors_) {
    const ControlState& state = c.*mirror.state;
    Mirror(mirror.action, state, WithMnemonic(Latin1(state.caption), mirror.mnemonic));
  }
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
  closeEditor_->setEnabled(c.labelEdit.visible);

  sourceRE_->FollowPlace();
  gridModel_->SetEditedRow(c.labelEdit.visible ? ws_.activeStatementRow : -1);
  gridModel_->Refresh();
  SyncCurrentRow();
  FitLabelColumn();
  currentPath_->SetText(FileNameText(ws_.currentFileName));
  loadStatus_->SetText(FileNameText(c.labelRefusal.empty() ? c.status : c.labelRefusal));
}

void MainWindow::FitLabelColumn() {
  const StringGrid& grid = ws_.conversion.refGrid;
  int longest = -1;
  for (int r = 1; r < grid.RowCount(); ++r) {
    if (longest < 0 || grid.Row(r).label.size() > grid.Row(longest).label.size()) longest = r;
  }
  if (longest < 0) return;
  // The font is fixed-pitch, so the longest label is the widest. A cell is drawn one pixel
  // narrower than its column where the grid's line runs.
  const int gridLine = refGrid_->showGrid() ? 1 : 0;
  const int needed = refGrid_->sizeHintForIndex(gridModel_->index(longest - 1, 0)).width() + gridLine;
  if (needed == labelWidthFitted_) return;
  labelWidthFitted_ = needed;
  const int room = std::max(refGrid_->viewport()->width() / 2, kLabelColumnWidth);
  // A longer label widens the column. A width the window set narrows again when the
  // labels are shorter (another source); a width the user chose holds.
  const int width = refGrid_->columnWidth(0);
  int wanted = width;
  if (needed > width)
    wanted = std::min(needed, room);
  else if (width == labelColumnSet_)
    wanted = std::max(needed, kLabelColumnWidth);
  if (wanted == width) return;
  refGrid_->setColumnWidth(0, wanted);
  labelColumnSet_ = wanted;
}

void MainWindow::ShowStatus(const std::string& status) { ws_.controls.status = status; }

void MainWindow::SyncCurrentRow() {
  int row = ws_.conversion.refGrid.CurrentRow() - 1;  // the view has no heading row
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

void MainWindow::ArrangeControls() {
  QSize caption = labelCaption_->sizeHint();
  PlaceControls(korvante::ArrangeControls(ws_, central_->width(), central_->height(),
                                          {caption.width(), caption.height()}));
}

void MainWindow::FormActivate() {
  if (activated_) return;
  activated_ = true;
  Run([this] {
    ArrangeControls();
    korvante::FormActivate(ws_, dialogs_);
    if (!ws_.startupFile.empty()) ShowStatus(StartupStatus(ws_));
  });
}

void MainWindow::FormResize() {
  // The path gives way to what the load found, which it never crowds out.
  currentPath_->setMaximumWidth(width() / 2);
  Run([this] { ArrangeControls(); });
}

void MainWindow::LoadButtonClick() {
  Run([this] {
    if (!MayDiscardChanges(ws_, dialogs_, "Load")) return;
    korvante::LoadButtonClick(ws_, dialogs_);
    if (!ws_.currentFileName.empty()) ShowStatus(LoadStatus(ws_));
  });
}

void MainWindow::FileDropped(const std::string& path) {
  Run([this, path] {
    if (!ws_.controls.loadButton.enabled || !MayDiscardChanges(ws_, dialogs_, "Load")) return;
    LoadChosenFile(ws_, dialogs_, path);
    ShowStatus(LoadStatus(ws_));
  });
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
  Run([this] {
    if (!MayDiscardChanges(ws_, dialogs_, "Clear")) return;
    korvante::FileClearClick(ws_);
    ShowStatus("");
  });
}

void MainWindow::FileThresholdClick() {
  Run([this] { korvante::FileThresholdClick(this, ws_.conversion.lineLengthThreshold); });
}

void MainWindow::FileAutomateClick() {
  Run([this] {
    auto clearProgress = qScopeGuard([this] { statusBar()->clearMessage(); });
    const BatchResult result = korvante::FileAutomateClick(ws_, dialogs_, [&](int index, int count, const std::string& name) {
      QString shownName = FileNameText(name);
      statusBar()->showMessage(QString("File %1 of %2: %3").arg(index).arg(count).arg(shownName));
      gridModel_->Refresh();  // the grid of the file before, as converted
      dialogs_.ProcessPendingEvents();
    });
    if (result.files > 0) ShowStatus(BatchStatus(result));
  });
}

void MainWindow::FileExitClick() { close(); }

void MainWindow::RefGridDblClick(const QModelIndex& index) {
  Run([this, row = index.row() + 1] {  // the view has no heading row
    ws_.conversion.refGrid.SetCurrentRow(row);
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

void MainWindow::EditMenuClick() {
  Run([this] { korvante::EditMenuClick(ws_); });
}

void MainWindow::EditUndoClick() {
  Run([this] { korvante::EditUndoClick(ws_); });
}

void MainWindow::EditRedoClick() {
  Run([this] { korvante::EditRedoClick(ws_); });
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
  // Unsaved conversions are asked about first; Cancel keeps the window and everything in it.
  bool closing = false;
  Run([this, &closing] {
    if (!MayDiscardChanges(ws_, dialogs_, "Exit")) return;
    closing = true;
    korvante::FormClose(ws_);
  });
  if (!closing) {
    event->ignore();
    return;
  }
  held_.clear();  // a closed window runs nothing more
  QMainWindow::closeEvent(event);
}

// Apply is the window's default button: while the label editor offers it, Enter presses it
// wherever the focus is, the label field, the grid, the source view or another button (none
// of which takes Enter for itself in a main window).
void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (PressesApply(*event)) {
    applyButton_->click();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

bool MainWindow::PressesApply(const QKeyEvent& key) const {
  return IsPlainEnter(key) && applyButton_->isVisible() && applyButton_->isEnabled();
}

bool MainWindow::GridKeyPress(const QKeyEvent& key) {
  const QModelIndex current = refGrid_->currentIndex();
  if (PressesApply(key)) {
    applyButton_->click();
    return true;
  }
  if (OpensContextMenu(key)) {
    RefGridContextPopup(current.isValid() ? refGrid_->visualRect(current).center() : QPoint());
    return true;
  }
  if (ActsAsDoubleClick(key) && current.isValid()) {
    RefGridDblClick(current);
    return true;
  }
  return false;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!running_ && ws_.controls.loadButton.enabled && !DroppedFile(event->mimeData()).isEmpty())
    event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  QString path = DroppedFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  FileDropped(QFile::encodeName(path).toStdString());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == central_) {
    if (event->type() == QEvent::Resize) FormResize();
  } else if (event->type() == QEvent::KeyPress) {
    if (watched == refGrid_ && GridKeyPress(static_cast<const QKeyEvent&>(*event))) return true;
  } else if (event->type() == QEvent::ContextMenu &&
             static_cast<const QContextMenuEvent&>(*event).reason() == QContextMenuEvent::Keyboard) {
    // The Menu key arrives as a key press too, which opens the menu over the current cell.
    return true;
  } else if (IsRightButtonEvent(*event)) {
    // On the grid: the context menu acts on the grid's current row, so a right click
    // leaves it where it is instead of moving it to the row under the mouse.
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace korvante
