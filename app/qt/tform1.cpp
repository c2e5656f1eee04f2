// The main window: its controls, their wiring, and the mirror of the workspace.
#include "app/qt/tform1.h"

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

#include "app/main_window_commands.h"
#include "app/source_loading.h"
#include "conversion/apply.h"
#include "conversion/edit_commands.h"
#include "conversion/label_editor.h"
#include "conversion/menus.h"
#include "conversion/split.h"
#include "platform/qt/fixed_font.h"
#include "platform/qt/grid_model.h"
#include "platform/qt/source_view.h"
#include "settings/batch_automation.h"
#include "settings/qt/help_window.h"
#include "settings/qt/tform2.h"
#include "settings/qt/tform3.h"
#include "settings/saving.h"
#include "settings/template_commands.h"
#include "templates/template_run.h"

namespace korvante {

namespace {

// Each byte becomes the character of the same code, and LabelEditChange goes back the same way, so
// the workspace can keep plain byte strings. The size is passed along so that a zero byte inside
// the text does not end it.
QString Latin1(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.width, r.height); }

// The type is tested before the cast, because only an event of a mouse type may be read as a
// QMouseEvent.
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

// The order counts. CreateMainWindow fills the workspace before the controls are built on its
// parts, CreateActions connects controls that CreateControls has made, and Sync comes last because
// the entries are created without captions and get them there.
TForm1::TForm1(const std::string& startupFile, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), templateDialog_(QtTemplateDialogRunner(this, dialogs)) {
  CreateMainWindow(ws_, startupFile);
  setObjectName("Form1");
  QFont font("MS Sans Serif");
  font.setPixelSize(11);
  setFont(font);
  CreateControls();
  CreateActions();
  Sync();
}

// The controls read the workspace, so they go before it does.
TForm1::~TForm1() { delete central_; }

void TForm1::CreateControls() {
  central_ = new QWidget(this);
  setCentralWidget(central_);
  // The controls are laid out inside this widget, so its own size changes are what eventFilter
  // turns into FormResize.
  central_->installEventFilter(this);

  sourceRE_ = new SourceView(ws_.sourceText, central_);
  sourceRE_->setObjectName("SourceRE");

  gridModel_ = new GridModel(ws_.refGrid, this);
  refGrid_ = new QTableView(central_);
  refGrid_->setObjectName("RefGrid");
  refGrid_->setModel(gridModel_);
  refGrid_->setFont(FixedFont(11));
  refGrid_->verticalHeader()->hide();
  refGrid_->verticalHeader()->setMinimumSectionSize(1);
  refGrid_->verticalHeader()->setDefaultSectionSize(18);
  // Fixed keeps the user from dragging the height of a row; the columns stay Interactive and can
  // be dragged.
  refGrid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  refGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  refGrid_->setColumnWidth(0, 79);
  refGrid_->setColumnWidth(1, 463);
  refGrid_->setShowGrid(true);
  refGrid_->setWordWrap(false);
  refGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
  refGrid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  // With no edit triggers a double click opens no cell editor and is left to RefGridDblClick.
  refGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  refGrid_->setTabKeyNavigation(true);
  // Under this policy the view opens no menu itself but emits customContextMenuRequested, which
  // CreateActions connects to RefGridContextPopup.
  refGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Mouse events over the cells go to the viewport and not to the table view, so the filter has to
  // sit there.
  refGrid_->viewport()->installEventFilter(this);

  labelCaption_ = new QLabel(central_);
  labelCaption_->setObjectName("LabelCaption");
  // Only the weight is set on this font; family and size are still taken from the parent when the
  // label resolves it.
  QFont bold;  // the window's font, in bold
  bold.setBold(true);
  labelCaption_->setFont(bold);

  labelEdit_ = new QLineEdit(central_);
  labelEdit_->setObjectName("LabelEdit");
  labelEdit_->setFont(FixedFont(12));

  applyButton_ = new QPushButton(central_);
  applyButton_->setObjectName("ApplyButton");
  // Only a QDialog passes Enter from other controls on to its default button, so CreateActions
  // wires the label editor's Enter by hand.
  applyButton_->setDefault(true);
  loadButton_ = new QPushButton(central_);
  loadButton_->setObjectName("LoadButton");
  saveButton_ = new QPushButton(central_);
  saveButton_->setObjectName("SaveButton");

  // Where a batch run tells which file it is converting.
  statusBar()->setObjectName("StatusBar");
}

// The state is passed as a pointer to member, so that Sync can look it up again in the workspace
// each time. An entry added here has no caption until the next Sync; one that is left out of
// actionMirrors_ would never get one.
QAction* TForm1::AddEntry(QMenu* menu, const char* name, ControlState WindowControls::*state,
                          Handler handler) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(name);
  actionMirrors_.push_back({state, action});
  connect(action, &QAction::triggered, this, handler);
  return action;
}

void TForm1::CreateActions() {
  using C = WindowControls;
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");

  QMenu* file = bar->addMenu("File");
  file->setObjectName("FileMenu");
  // The signal comes before the menu is shown, so what the handler changes in the entries' states
  // is mirrored before the user sees them, unless a running command holds the handler back.
  connect(file, &QMenu::aboutToShow, this, &TForm1::FileMenuClick);
  AddEntry(file, "FileLoad", &C::fileLoad, &TForm1::LoadButtonClick);
  AddEntry(file, "FileSave", &C::fileSave, &TForm1::SaveButtonClick);
  AddEntry(file, "FileSaveAs", &C::fileSaveAs, &TForm1::FileSaveAsClick);
  AddEntry(file, "FileClear", &C::fileClear, &TForm1::FileClearClick);
  AddEntry(file, "FileThreshold", &C::fileThreshold, &TForm1::FileThresholdClick);
  AddEntry(file, "FileAutomate", &C::fileAutomate, &TForm1::FileAutomateClick);
  AddEntry(file, "FileExit", &C::fileExit, &TForm1::FileExitClick);

  QMenu* actions = bar->addMenu(QString());
  actions->setObjectName("ActionMenu");
  // The title of a menu in the bar is an action too, so it is mirrored in the same way as an
  // entry.
  actionMirrors_.push_back({&C::actionMenu, actions->menuAction()});
  connect(actions, &QMenu::aboutToShow, this, &TForm1::ActionMenuClick);
  AddEntry(actions, "ActionEdit", &C::actionEdit, &TForm1::PopupEditClick);
  AddEntry(actions, "ActionGenerate", &C::actionGenerate, &TForm1::PopupGenerateClick);
  AddEntry(actions, "ActionAutomatic", &C::actionAutomatic, &TForm1::PopupAutomaticClick);
  AddEntry(actions, "ActionSplit", &C::actionSplit, &TForm1::PopupSplitClick);
  AddEntry(actions, "ActionSplitAll", &C::actionSplitAll, &TForm1::ActionSplitAllClick);
  AddEntry(actions, "ActionList", &C::actionList, &TForm1::ActionListClick);

  QMenu* templates = bar->addMenu(QString());
  templates->setObjectName("TemplatesMenu");
  actionMirrors_.push_back({&C::templatesMenu, templates->menuAction()});
  connect(templates, &QMenu::aboutToShow, this, &TForm1::TemplatesMenuClick);
  AddEntry(templates, "TemplatesApply", &C::templatesApply, &TForm1::TemplatesApplyClick);
  AddEntry(templates, "TemplatesNew", &C::templatesNew, &TForm1::TemplatesNewClick);
  AddEntry(templates, "TemplatesModify", &C::templatesModify, &TForm1::TemplatesModifyClick);
  AddEntry(templates, "TemplatesOpen", &C::templatesOpen, &TForm1::TemplatesOpenClick);

  // Help is a command of its own on the menu bar, not a menu.
  QAction* help = bar->addAction("Help");
  help->setObjectName("HelpMenu");
  connect(help, &QAction::triggered, this, &TForm1::HelpMenuClick);

  popMenu_ = new QMenu(this);
  popMenu_->setObjectName("PopMenu");
  // These entries share their handlers with the action menu but mirror states of their own, so the
  // two menus can differ in what they offer.
  AddEntry(popMenu_, "PopupEdit", &C::popupEdit, &TForm1::PopupEditClick);
  AddEntry(popMenu_, "PopupGenerate", &C::popupGenerate, &TForm1::PopupGenerateClick);
  AddEntry(popMenu_, "PopupAutomatic", &C::popupAutomatic, &TForm1::PopupAutomaticClick);
  AddEntry(popMenu_, "PopupSplit", &C::popupSplit, &TForm1::PopupSplitClick);

  connect(loadButton_, &QPushButton::clicked, this, &TForm1::LoadButtonClick);
  connect(saveButton_, &QPushButton::clicked, this, &TForm1::SaveButtonClick);
  connect(applyButton_, &QPushButton::clicked, this, &TForm1::ApplyButtonClick);
  // textEdited is emitted for the user's typing only. With textChanged, the setText in Sync would
  // come back here as a new command.
  connect(labelEdit_, &QLineEdit::textEdited, this, &TForm1::LabelEditChange);
  // Apply is the window's default button: Enter in the label editor presses it.
  connect(labelEdit_, &QLineEdit::returnPressed, this, [this] {
    if (applyButton_->isEnabled()) applyButton_->click();
  });

  connect(refGrid_, &QTableView::doubleClicked, this, &TForm1::RefGridDblClick);
  connect(refGrid_, &QTableView::customContextMenuRequested, this, &TForm1::RefGridContextPopup);
  // The selection model exists only since setModel in CreateControls, and setting another model
  // would leave this connection on the old one. The row is stored without Run, because
  // SyncCurrentRow also triggers this signal and would otherwise start another Sync from within
  // Sync.
  connect(refGrid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // A model reset clears the view's current cell; the grid keeps its row.
            if (current.isValid()) ws_.refGrid.SetCurrentRow(current.row() + 1);
          });
}

// Lets one command run at a time. A command that arrives while another is under way, for instance
// from events handled during a batch, waits in held_ and runs later in the order of arrival, each
// followed by its own Sync.
void TForm1::Run(std::function<void()> command) {
  if (running_) {
    held_.push_back(std::move(command));
    return;
  }
  running_ = true;
  try {
    command();
  } catch (const std::exception& error) {
    // running_ is still set here, so commands that arrive while the error is shown are held back
    // as well.
    dialogs_.ShowError(error.what());
  }
  // This must come before Sync, which may close the window: closeEvent would take a set running_
  // for a command under way and put the closing off again.
  running_ = false;
  Sync();
  while (!held_.empty()) {
    // The command leaves the queue before it runs, since running it may change the queue. With A
    // and B waiting, this loop takes A, and the Run of A takes B in its own loop, so the outer
    // loop then finds the queue empty.
    std::function<void()> next = std::move(held_.front());
    held_.pop_front();
    Run(std::move(next));
  }
}

// Copies the workspace to the controls, never the other way. The requests for focus, popup menu
// and closing are different: each is carried out once and cleared.
void TForm1::Sync() {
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
    // setText leaves the cursor at the end. The old position is restored if the new text reaches
    // that far: a cursor at 5 ends up at 3 when the text shrinks to three characters.
    labelEdit_->setCursorPosition(cursor);
  }
  labelEdit_->setEnabled(c.labelEdit.enabled);
  labelEdit_->setVisible(c.labelEdit.visible);
  // This follows setEnabled and setVisible, because a disabled editor does not accept the focus.
  if (c.focusLabelEdit) {
    c.focusLabelEdit = false;
    labelEdit_->setFocus();
  }

  // The model goes first: the row to select must exist in it, and a reset after SyncCurrentRow
  // would drop the selection again.
  gridModel_->Refresh();
  SyncCurrentRow();

  // The menu opens only now, so that its entries already show the states the command has just set.
  // popup returns at once, so Sync goes on while the menu is open.
  if (popMenuAt_) {
    popMenu_->popup(*popMenuAt_);
    popMenuAt_.reset();
  }
  if (c.closeRequested) {
    // Cleared before close, because closeEvent runs a command whose Sync would otherwise find the
    // request still set and close again.
    c.closeRequested = false;
    close();
  }
}

// Grid rows count the heading as row 0, view rows do not. A current row of 3 selects view row 2,
// and a current row of 0 gives -1, which means no current cell.
void TForm1::SyncCurrentRow() {
  int row = ws_.refGrid.CurrentRow() - 1;  // the view has no heading row
  QModelIndex current = refGrid_->currentIndex();
  if (current.isValid() ? current.row() == row : row < 0) return;
  // The column stays as it was; without a current cell it is -1 and becomes 0. The change signal
  // then writes the same row back to the grid.
  refGrid_->setCurrentIndex(row < 0 ? QModelIndex()
                                    : gridModel_->index(row, std::max(current.column(), 0)));
}

void TForm1::PlaceControls(const ControlLayout& layout) {
  sourceRE_->setGeometry(ToQRect(layout.sourceRE));
  refGrid_->setGeometry(ToQRect(layout.refGrid));
  labelCaption_->setGeometry(ToQRect(layout.labelCaption));
  labelEdit_->setGeometry(ToQRect(layout.labelEdit));
  applyButton_->setGeometry(ToQRect(layout.applyButton));
  loadButton_->setGeometry(ToQRect(layout.loadButton));
  saveButton_->setGeometry(ToQRect(layout.saveButton));
}

void TForm1::FormActivate() {
  if (activated_) return;
  // Set before the command runs, so that a second call during the start-up sequence returns at
  // once.
  activated_ = true;
  Run([this] {
    PlaceControls(ArrangeControls(ws_, central_->width(), central_->height()));
    // The qualified name is needed: inside the class, the plain name would find the member
    // function and not the command. The same holds for the handlers below.
    korvante::FormActivate(ws_, dialogs_);
  });
}

void TForm1::FormResize() {
  // The size is read when the command runs, not when it is queued, so resizes held back during a
  // command are laid out with the size the window has by then.
  Run([this] { PlaceControls(ArrangeControls(ws_, central_->width(), central_->height())); });
}

void TForm1::LoadButtonClick() {
  Run([this] { korvante::LoadButtonClick(ws_, dialogs_); });
}

void TForm1::SaveButtonClick() {
  Run([this] { korvante::SaveButtonClick(ws_, dialogs_); });
}

void TForm1::FileMenuClick() {
  Run([this] { korvante::FileMenuClick(ws_); });
}

void TForm1::FileSaveAsClick() {
  Run([this] { korvante::FileSaveAsClick(ws_, dialogs_); });
}

void TForm1::FileClearClick() {
  Run([this] { korvante::FileClearClick(ws_); });
}

void TForm1::FileThresholdClick() {
  Run([this] { korvante::FileThresholdClick(this, ws_); });
}

void TForm1::FileAutomateClick() {
  Run([this] {
    // The guard clears the status bar when the batch ends normally and also when an error leaves
    // the command.
    auto clearProgress = qScopeGuard([this] { statusBar()->clearMessage(); });
    korvante::FileAutomateClick(ws_, dialogs_, [this](int index, int count, const std::string& name) {
      QString shownName = QFile::decodeName(QByteArray::fromStdString(name));
      // The name is filled in last, so that a "%1" inside a file name is not taken for a place to
      // fill.
      statusBar()->showMessage(QString("File %1 of %2: %3").arg(index).arg(count).arg(shownName));
      gridModel_->Refresh();  // the grid of the file before, as converted
      // Lets the window repaint between files. Commands raised by these events are held by Run
      // until the batch is over.
      dialogs_.ProcessPendingEvents();
    });
  });
}

// Not passed through Run, because closeEvent would then find running_ set and put off every
// closing.
void TForm1::FileExitClick() { close(); }

void TForm1::RefGridDblClick(const QModelIndex& index) {
  // The row number is taken at once, since a model index may no longer be valid when a held
  // command finally runs.
  Run([this, row = index.row() + 1] {  // the view has no heading row
    ws_.refGrid.SetCurrentRow(row);
    korvante::RefGridDblClick(ws_, dialogs_, Sender::User);
  });
}

void TForm1::RefGridContextPopup(const QPoint& where) {
  Run([this, where] {
    // The position is relative to the viewport, so the viewport converts it to screen coordinates.
    // Sync opens the menu there.
    if (korvante::RefGridContextPopup(ws_)) popMenuAt_ = refGrid_->viewport()->mapToGlobal(where);
  });
}

void TForm1::LabelEditChange(const QString& text) {
  // The text is converted and copied now, as the reference does not outlive the signal. A
  // character outside Latin-1 cannot be kept, and Sync then shows the stored text in the editor.
  Run([this, typed = text.toLatin1().toStdString()] {
    ws_.controls.labelEdit.caption = typed;
    korvante::LabelEditChange(ws_);
  });
}

void TForm1::ApplyButtonClick() {
  Run([this] { korvante::ApplyButtonClick(ws_, dialogs_, Sender::User); });
}

void TForm1::ActionMenuClick() {
  Run([this] { korvante::ActionMenuClick(ws_); });
}

void TForm1::PopupEditClick() {
  Run([this] { korvante::PopupEditClick(ws_); });
}

void TForm1::PopupGenerateClick() {
  Run([this] { korvante::PopupGenerateClick(ws_, dialogs_); });
}

void TForm1::PopupAutomaticClick() {
  Run([this] { korvante::PopupAutomaticClick(ws_, dialogs_); });
}

void TForm1::PopupSplitClick() {
  Run([this] { korvante::PopupSplitClick(ws_, dialogs_); });
}

void TForm1::ActionSplitAllClick() {
  Run([this] { korvante::ActionSplitAllClick(ws_, dialogs_); });
}

void TForm1::ActionListClick() {
  Run([this] { korvante::ActionListClick(ws_, dialogs_); });
}

void TForm1::TemplatesMenuClick() {
  Run([this] { korvante::TemplatesMenuClick(ws_); });
}

void TForm1::TemplatesApplyClick() {
  Run([this] { korvante::TemplatesApplyClick(ws_, dialogs_); });
}

void TForm1::TemplatesNewClick() {
  Run([this] { korvante::TemplatesNewClick(ws_, dialogs_, templateDialog_); });
}

void TForm1::TemplatesOpenClick() {
  Run([this] { korvante::TemplatesOpenClick(ws_, dialogs_, templateDialog_); });
}

void TForm1::TemplatesModifyClick() {
  Run([this] { korvante::TemplatesModifyClick(ws_, dialogs_, templateDialog_); });
}

void TForm1::HelpMenuClick() {
  Run([this] { ShowHelp(this); });
}

// A window can be shown more than once. FormActivate tests the flag too, since two shows may both
// queue it before it first runs.
void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The start-up sequence runs once the window is up, not inside the show.
  if (!activated_) QMetaObject::invokeMethod(this, &TForm1::FormActivate, Qt::QueuedConnection);
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (running_) {
    // The command under way still works on the workspace: the window closes after it,
    // in turn with the commands held back before.
    event->ignore();
    // Only the request is queued. The Sync after it finds the flag and calls close once running_
    // is clear.
    held_.push_back([this] { ws_.controls.closeRequested = true; });
    return;
  }
  Run([this] { korvante::FormClose(ws_); });
  held_.clear();  // a closed window runs nothing more
  QMainWindow::closeEvent(event);
}

// Watches the central widget for resizes and the grid's viewport for right clicks. Swallowing the
// mouse event does not stop the menu, because the context menu request is a separate event and
// still gets through.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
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
