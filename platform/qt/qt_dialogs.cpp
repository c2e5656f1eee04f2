// The Qt dialogs behind the window's commands.
#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

namespace korvante {

namespace {

QString FromLocal(const std::string& text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The file dialog's entry for a filter: the description as it stands, matching "*" for
// the pattern "*.*" so that names without a dot are listed too. The dialog takes the
// patterns from the last parentheses and, with the details hidden, shows only what
// stands before them.
QString NameFilter(const FileFilter& filter) {
  QString pattern = filter.pattern == "*.*" ? "*" : FromLocal(filter.pattern);
  return FromLocal(filter.description) + " (" + pattern + ")";
}

// The open-file dialog: a typed name that does not exist is accepted only when the user
// agrees to create it; otherwise the dialog stays open.
class FileChooser : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    const QStringList files = selectedFiles();
    if (files.size() == 1 && !QFileInfo::exists(files.front())) {
      auto answer = QMessageBox::question(
          this, windowTitle(), QString("Create %1?").arg(QFileInfo(files.front()).fileName()),
          QMessageBox::Yes | QMessageBox::No);
      if (answer != QMessageBox::Yes) return;
    }
    QFileDialog::accept();
  }
};

}  // namespace

std::optional<std::string> QtDialogs::ChooseFile(const FileDialogOptions& options) {
  FileChooser dialog(QApplication::activeWindow(), FromLocal(options.title));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const auto& filter : options.filters) filters << NameFilter(filter);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(FromLocal(options.defaultExtension));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return PathBytes(dialog.selectedFiles().front());
}

std::optional<std::string> QtDialogs::ChooseDirectory(const std::string& caption) {
  QString folder = QFileDialog::getExistingDirectory(
      QApplication::activeWindow(), FromLocal(caption), QDir::homePath(),
      QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  if (folder.isEmpty()) return std::nullopt;
  return PathBytes(folder);
}

void QtDialogs::Message(const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::NoIcon, FromLocal(caption), FromLocal(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

bool QtDialogs::Confirm(const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::NoIcon, FromLocal(caption), FromLocal(text),
                  QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
  return box.exec() == QMessageBox::Ok;
}

void QtDialogs::ShowError(const std::string& text) {
  QMessageBox::critical(QApplication::activeWindow(), "Error", FromLocal(text));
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
