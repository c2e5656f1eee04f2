/*
 * Drives the real Qt file dialog from inside its own modal loop. ChooseFile does not return while
 * the dialog is open, so each test first queues its actions with WhenModal and then makes the
 * call; the queued code runs once the loop turns. AcceptTypedName uses the same trick one level
 * deeper, for the question box that may open while the name is being accepted.
 */
#include "platform/qt/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "support/temp_dir.h"

namespace korvante {
namespace {

// Runs act on the modal dialog of type T once it is up.
template <class T>
void WhenModal(std::function<void(T&)> act) {
  // act is copied because WhenModal returns before the timer fires. What act itself captures by
  // reference must live until ChooseFile returns.
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "no modal dialog came up";
    act(*dialog);
  });
}

// Types name into the open file dialog and accepts it, answering the create question
// (when one comes) with answer. Returns the question's text, empty when none came.
QString AcceptTypedName(QFileDialog& dialog, const QString& name,
                        QMessageBox::StandardButton answer) {
  QString asked;
  // Queued before accept(), which blocks while a question is open. The lambda refers to locals of
  // this function, so it must have run before the return; the processEvents call below sees to
  // that when no question came.
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      asked = box->text();
      box->button(answer)->click();
    }
  });
  // This is the object name inside Qt's own dialog; a native system dialog has no such child.
  auto* nameBox = dialog.findChild<QLineEdit*>("fileNameEdit");
  if (!nameBox) {
    ADD_FAILURE() << "the dialog has no file name box";
    return asked;
  }
  nameBox->setText(name);
  // accept() is protected in QFileDialog but public in QDialog; being virtual, it still runs the
  // file dialog's version.
  static_cast<QDialog&>(dialog).accept();  // what the Open button does
  QCoreApplication::processEvents();       // a question that did not come is not left waiting
  return asked;
}

TEST(QtDialogs, OpenFileDialogListsEveryFileAndAsksBeforeTakingANewName) {
  TempDir dir;
  dir.Write("a.txt", "");
  dir.Write("NODOT", "");
  QString folder = QString::fromStdString(dir.path());
  bool stillOpenAfterNo = false;
  bool listsNamesWithoutDot = false;

  WhenModal<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Select/Create file");
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
    auto* filters = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(filters, nullptr);
    EXPECT_EQ(filters->currentText(), "Any file (*.*)");

    dialog.setDirectory(folder);
    auto* list = dialog.findChild<QListView*>("listView");
    ASSERT_NE(list, nullptr);
    auto listed = [list] {
      QStringList names;
      // The model is a tree of folders, so only the rows under the view's root index belong to the
      // folder shown.
      for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r)
        names << list->model()->index(r, 0, list->rootIndex()).data().toString();
      return names;
    };
    // Qt reads the folder in the background, so the names arrive while the event loop runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed().contains("a.txt"); }));
    listsNamesWithoutDot = listed().contains("NODOT");

    EXPECT_EQ(AcceptTypedName(dialog, "new.txt", QMessageBox::No), "Create new.txt?");
    // Noted before the second attempt, whose Yes closes the dialog.
    stillOpenAfterNo = dialog.isVisible();
    EXPECT_EQ(AcceptTypedName(dialog, "new.txt", QMessageBox::Yes), "Create new.txt?");
  });
  QtDialogs dialogs;
  auto chosen = dialogs.ChooseFile(FileDialogOptions{});

  EXPECT_TRUE(listsNamesWithoutDot);
  EXPECT_TRUE(stillOpenAfterNo);
  EXPECT_EQ(chosen, dir.PathOf("new.txt"));
}

TEST(QtDialogs, AnExistingFileIsTakenWithoutAQuestion) {
  TempDir dir;
  std::string path = dir.Write("a.txt", "");
  WhenModal<QFileDialog>([&](QFileDialog& dialog) {
    // The full path is typed because the dialog was not pointed at the folder. Should a question
    // come after all, Yes closes it, and the test fails on its text instead of hanging.
    EXPECT_TRUE(AcceptTypedName(dialog, QString::fromStdString(path), QMessageBox::Yes).isEmpty());
  });
  QtDialogs dialogs;
  EXPECT_EQ(dialogs.ChooseFile(FileDialogOptions{}), path);
}

}  // namespace
}  // namespace korvante
