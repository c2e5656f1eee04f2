// The Qt dialogs behind the window's commands.
#include "window/qt/qt_dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTreeView>

#include "platform/qt/message_box.h"

namespace korvante {

namespace {

QString FromLocal(const std::string& text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Each kind of file, and each folder question, opens where it was answered last,
// remembered across runs under the program's name; the first time, in the working
// directory.
QString FolderKey(FileKind kind) { return kind == FileKind::Template ? "templates" : "sources"; }

QString RememberedFolder(const QString& key) {
  QSettings settings("korvante", "korvante");
  QString folder = settings.value("folders/" + key).toString();
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::currentPath();
}

void RememberFolder(const QString& key, const QString& folder) {
  QSettings settings("korvante", "korvante");
  settings.setValue("folders/" + key, folder);
}

// The file dialog's entry for a filter: the description as it stands, matching "*" for
// the pattern "*.*" so that names without a dot are listed too. The dialog takes the
// patterns from the last parentheses and, with the details hidden, shows only what
// stands before them.
QString NameFilter(const FileFilter& filter) {
  QString pattern = filter.pattern == "*.*" ? "*" : FromLocal(filter.pattern);
  return FromLocal(filter.description) + " (" + pattern + ")";
}

// A file or folder dialog that chooses what its name box says. A path typed there has the
// dialog select, in its list, the entries the path names on its way, and some of them stay
// selected (the folder it shows above all): it would choose the first of them, or grey its
// button because that is the folder it stands in. So while the user types, the list's
// selection follows the name box alone.
class NameBoxDialog : public QFileDialog {
 public:
  NameBoxDialog(QWidget* parent, const QString& title, const QString& folder = QString())
      : QFileDialog(parent, title, folder) {
    setOption(DontUseNativeDialog);
    nameBox_ = findChild<QLineEdit*>("fileNameEdit");
    list_ = findChild<QListView*>("listView");
    // After the dialog's own handlers of the box.
    if (nameBox_ && list_) connect(nameBox_, &QLineEdit::textChanged, this, &NameBoxDialog::SelectTypedName);
  }

 private:
  void SelectTypedName() {
    if (!nameBox_->hasFocus()) return;  // a choice in the list wrote the box
    QItemSelectionModel* selection = list_->selectionModel();
    selection->clearSelection();
    // With nothing selected the dialog reads the box; a name listed here shows selected.
    const QStringList typed = selectedFiles();
    auto* entries = qobject_cast<QFileSystemModel*>(list_->model());
    if (typed.size() != 1 || !entries) return;
    const QModelIndex entry = entries->index(typed.front());
    if (entry.isValid() && entry.parent() == list_->rootIndex())
      selection->select(entry, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }

  QLineEdit* nameBox_;
  QListView* list_;
};

// The open-file dialog: a typed name that does not exist is accepted only when the user
// agrees to create it; otherwise the dialog stays open.
class FileChooser : public NameBoxDialog {
 public:
  using NameBoxDialog::NameBoxDialog;

  void accept() override {
    const QStringList files = selectedFiles();
    if (files.size() == 1 && !QFileInfo::exists(files.front())) {
      if (!AskYesNo(this, windowTitle(), QString("Create %1?").arg(QFileInfo(files.front()).fileName())))
        return;
    }
    QFileDialog::accept();
  }
};

// The open-file dialog of a file to be written says so on its button.
void OfferSave(QFileDialog& dialog) {
  dialog.setLabelText(QFileDialog::Accept, "&Save");
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox")) {
    if (QPushButton* accept = buttons->button(QDialogButtonBox::Open))
      accept->setIcon(dialog.style()->standardIcon(QStyle::SP_DialogSaveButton));
  }
}

// Room for the file list's four columns in full ("280.39 KiB", "23 Dec 2026 20:35:31"), which
// the dialog's own small default size elides, within the screen.
void GiveRoom(QFileDialog& dialog) {
  QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
  const QSize area = screen ? screen->availableGeometry().size() : QSize(800, 600);
  dialog.resize(QSize(820, 520).expandedTo(dialog.sizeHint()).boundedTo(area * 9 / 10));
  // The detail view's columns follow what they hold, the name taking the rest.
  if (auto* details = dialog.findChild<QTreeView*>("treeView")) {
    details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    details->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  }
}

}  // namespace

std::optional<std::string> QtDialogs::ChooseFile(const FileDialogOptions& options) {
  FileChooser dialog(QApplication::activeWindow(), FromLocal(options.title));
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const auto& filter : options.filters) filters << NameFilter(filter);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(FromLocal(options.defaultExtension));
  if (options.saving) OfferSave(dialog);
  const QString key = FolderKey(options.kind);
  dialog.setDirectory(RememberedFolder(key));
  GiveRoom(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString chosen = dialog.selectedFiles().front();
  RememberFolder(key, QFileInfo(chosen).absolutePath());
  return PathBytes(chosen);
}

std::optional<std::string> QtDialogs::ChooseDirectory(const std::string& caption) {
  const QString key = FromLocal(caption);
  NameBoxDialog dialog(QApplication::activeWindow(), key, RememberedFolder(key));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  GiveRoom(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString folder = dialog.selectedFiles().front();
  RememberFolder(key, folder);
  return PathBytes(folder);
}

void QtDialogs::Message(const std::string& text, const std::string& caption) {
  ShowMessage(QApplication::activeWindow(), QMessageBox::NoIcon, FromLocal(caption), FromLocal(text));
}

bool QtDialogs::Confirm(const std::string& text, const std::string& caption) {
  return AskOkCancel(QApplication::activeWindow(), FromLocal(caption), FromLocal(text));
}

SaveChoice QtDialogs::AskToSave(const std::string& text, const std::string& caption) {
  switch (AskSaveDiscardCancel(QApplication::activeWindow(), FromLocal(caption), FromLocal(text))) {
    case QMessageBox::Save:
      return SaveChoice::Save;
    case QMessageBox::Discard:
      return SaveChoice::Discard;
    default:
      return SaveChoice::Cancel;
  }
}

void QtDialogs::ShowError(const std::string& text) {
  ShowMessage(QApplication::activeWindow(), QMessageBox::Critical, "Error", FromLocal(text));
}

void QtDialogs::ProcessPendingEvents() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtDialogs::SetBusyCursor(bool busy) {
  if (busy)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::restoreOverrideCursor();
}

KeyState QtDialogs::Keys() {
  Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
  return {held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier)};
}

}  // namespace korvante
