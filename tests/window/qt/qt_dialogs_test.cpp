#include "window/qt/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <QHeaderView>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/message_box.h"
#include "support/temp_dir.h"

namespace korvante {
namespace {

// Runs act on the modal dialog of type T once it is up.
template <class T>
void WhenModal(std::function<void(T&)> act) {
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
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      asked = box->text();
      box->button(answer)->click();
    }
  });
  auto* nameBox = dialog.findChild<QLineEdit*>("fileNameEdit");
  if (!nameBox) {
    ADD_FAILURE() << "the dialog has no file name box";
    return asked;
  }
  nameBox->setText(name);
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
      for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r)
        names << list->model()->index(r, 0, list->rootIndex()).data().toString();
      return names;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed().contains("a.txt"); }));
    listsNamesWithoutDot = listed().contains("NODOT");

    EXPECT_EQ(AcceptTypedName(dialog, "new.txt", QMessageBox::No), "Create new.txt?");
    stillOpenAfterNo = dialog.isVisible();
    EXPECT_EQ(AcceptTypedName(dialog, "new.txt", QMessageBox::Yes), "Create new.txt?");
  });
  QtDialogs dialogs;
  auto chosen = dialogs.ChooseFile(FileDialogOptions{});

  EXPECT_TRUE(listsNamesWithoutDot);
  EXPECT_TRUE(stillOpenAfterNo);
  EXPECT_EQ(chosen, dir.PathOf("new.txt"));
}

// A file chosen to be written is saved by a Save button, under the same title; one to be
// read is opened by Open.
TEST(QtDialogs, TheButtonSaysSaveForAFileToBeWrittenAndOpenForOneToBeRead) {
  TempDir dir;
  const std::string path = dir.Write("a.txt", "");
  for (const bool saving : {true, false}) {
    bool checked = false;
    WhenModal<QFileDialog>([&](QFileDialog& dialog) {
      checked = true;
      EXPECT_EQ(dialog.windowTitle(), "Select/Create file");
      auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
      ASSERT_NE(buttons, nullptr);
      QPushButton* accept = buttons->button(QDialogButtonBox::Open);
      ASSERT_NE(accept, nullptr);
      EXPECT_EQ(accept->text(), QString(saving ? "&Save" : "&Open"));
      EXPECT_EQ(AcceptTypedName(dialog, QString::fromStdString(path), QMessageBox::Yes), "");
    });
    FileDialogOptions options;
    options.saving = saving;
    EXPECT_EQ(QtDialogs().ChooseFile(options), path);
    EXPECT_TRUE(checked);
  }
}

TEST(QtDialogs, AnExistingFileIsTakenWithoutAQuestion) {
  TempDir dir;
  std::string path = dir.Write("a.txt", "");
  WhenModal<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_TRUE(AcceptTypedName(dialog, QString::fromStdString(path), QMessageBox::Yes).isEmpty());
  });
  QtDialogs dialogs;
  EXPECT_EQ(dialogs.ChooseFile(FileDialogOptions{}), path);
}

// Keys as the window system delivers them: to the window that has the keyboard, which is
// the name box's list of completions while that is up.
QWindow* KeyboardWindow(QWidget& dialog) {
  QWidget* popup = QApplication::activePopupWidget();
  return (popup ? popup : &dialog)->windowHandle();
}

void TypeQuickly(QWidget& dialog, const QString& text) {
  for (QChar c : text) QTest::keyClick(KeyboardWindow(dialog), c.toLatin1(), Qt::NoModifier, 5);
}

void Paste(QWidget& dialog, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(KeyboardWindow(dialog), Qt::Key_V, Qt::ControlModifier);
}

QPushButton* AcceptButton(QFileDialog& dialog) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
  return buttons ? qobject_cast<QPushButton*>(buttons->buttons().front()) : nullptr;
}

// A full path typed quickly or pasted into the name box, then Enter at once, chooses that
// path, with the dialog standing in the folder the path ends in (where it opens when it
// was used last) and a neighbour whose name begins the same. The dialog's list kept the
// folder itself selected along the way, which greyed Open and had Enter ignored, and the
// folder dialog chose that folder instead of the one typed.
TEST(QtDialogs, APathTypedQuicklyOrPastedAndEnterAtOnceChoosesThatPath) {
  TempDir dir;
  std::filesystem::create_directories(dir.PathOf("deep/a/b/sub"));
  std::filesystem::create_directories(dir.PathOf("deep/a/b/subway"));
  const std::string file = dir.Write("deep/a/b/sample2.txt", "");
  dir.Write("deep/a/b/sample.txt", "");
  const QString folder = QString::fromStdString(dir.PathOf("deep/a/b"));
  const std::vector<std::pair<const char*, void (*)(QWidget&, const QString&)>> ways = {
      {"typed", TypeQuickly}, {"pasted", Paste}};
  for (const auto& [how, enter] : ways) {
    SCOPED_TRACE(how);
    QSettings("korvante", "korvante").setValue("folders/sources", folder);
    QSettings("korvante", "korvante").setValue("folders/Select source directory", folder);
    bool openOffered = false;
    auto typeAndEnter = [&, enter = enter](const std::string& path) {
      return [&, enter, path](QFileDialog& dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        enter(dialog, QString::fromStdString(path));
        openOffered = AcceptButton(dialog) && AcceptButton(dialog)->isEnabled();
        QTest::keyClick(KeyboardWindow(dialog), Qt::Key_Return);
        if (dialog.isVisible()) dialog.reject();
      };
    };
    QtDialogs dialogs;
    WhenModal<QFileDialog>(typeAndEnter(file));
    EXPECT_EQ(dialogs.ChooseFile(FileDialogOptions{}), file);
    EXPECT_TRUE(openOffered);
    WhenModal<QFileDialog>(typeAndEnter(dir.PathOf("deep/a/b/sub")));
    EXPECT_EQ(dialogs.ChooseDirectory("Select source directory"), dir.PathOf("deep/a/b/sub"));
  }
}

// The file and folder dialogs open with room for the details of what they list: each
// column of the detail view as wide as what it shows, the whole within the screen.
TEST(QtDialogs, FileDialogsShowTheDetailsOfWhatTheyListInFull) {
  TempDir dir;
  dir.Write("a_source_with_a_long_name.txt", std::string(300000, 'x'));
  std::filesystem::create_directory(dir.PathOf("a_folder"));
  QSettings("korvante", "korvante").clear();
  int checked = 0;
  auto check = [&](QFileDialog& dialog) {
    ++checked;
    dialog.setDirectory(QString::fromStdString(dir.path()));
    dialog.setViewMode(QFileDialog::Detail);
    auto* details = dialog.findChild<QTreeView*>("treeView");
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return details->model()->rowCount(details->rootIndex()) > 0; }));
    QCoreApplication::processEvents();
    const QModelIndex root = details->rootIndex();
    for (int row = 0; row < details->model()->rowCount(root); ++row) {
      for (int column = 1; column < details->header()->count(); ++column) {
        const QString shown = details->model()->index(row, column, root).data().toString();
        EXPECT_GE(details->columnWidth(column), details->fontMetrics().horizontalAdvance(shown) + 4)
            << shown.toStdString();  // with the margins of a cell
      }
    }
    const QRect screen = dialog.screen()->availableGeometry();
    EXPECT_GE(dialog.width(), std::min(820, screen.width() * 9 / 10));
    EXPECT_LE(dialog.width(), screen.width());
    EXPECT_LE(dialog.height(), screen.height());
    dialog.reject();
  };
  QtDialogs dialogs;
  WhenModal<QFileDialog>(check);
  dialogs.ChooseFile(FileDialogOptions{});
  WhenModal<QFileDialog>(check);
  dialogs.ChooseDirectory("Select source directory");
  EXPECT_EQ(checked, 2);
}

// The folder each dialog opens in, and the one it was left in, for a question that act
// answers with its chosen path (or cancels with "").
template <class Ask>
QString OpenedIn(Ask ask, const QString& answer) {
  QString opened;
  WhenModal<QFileDialog>([&](QFileDialog& dialog) {
    opened = dialog.directory().absolutePath();
    if (answer.isEmpty()) {
      dialog.reject();
    } else {
      dialog.selectFile(answer);
      static_cast<QDialog&>(dialog).accept();
    }
  });
  ask();
  return opened;
}

TEST(QtDialogs, EachKindOfFileAndEachFolderQuestionOpensWhereItWasLastAnswered) {
  QSettings("korvante", "korvante").clear();
  TempDir sources, templates, folders;
  const QString sourceFile = QString::fromStdString(sources.Write("a.txt", ""));
  const QString templateFile = QString::fromStdString(templates.Write("t.tpl", ""));
  const QString here = QDir::currentPath();
  FileDialogOptions sourceOptions, templateOptions;
  templateOptions.kind = FileKind::Template;
  QtDialogs dialogs;
  auto chooseSource = [&] { dialogs.ChooseFile(sourceOptions); };
  auto chooseTemplate = [&] { dialogs.ChooseFile(templateOptions); };

  EXPECT_EQ(OpenedIn(chooseSource, sourceFile), here);  // the first time
  EXPECT_EQ(OpenedIn(chooseTemplate, templateFile), here);
  EXPECT_EQ(OpenedIn(chooseSource, ""), QString::fromStdString(sources.path()));
  EXPECT_EQ(OpenedIn(chooseTemplate, ""), QString::fromStdString(templates.path()));

  // The next run finds them again.
  QtDialogs nextRun;
  EXPECT_EQ(OpenedIn([&] { nextRun.ChooseFile(sourceOptions); }, ""), QString::fromStdString(sources.path()));

  // Folder questions: each caption has its own.
  const QString chosen = QString::fromStdString(folders.path());
  WhenModal<QFileDialog>([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.directory().absolutePath(), here);
    dialog.setDirectory(chosen);
    static_cast<QDialog&>(dialog).accept();
  });
  EXPECT_EQ(dialogs.ChooseDirectory("Select source directory"), folders.path());
  EXPECT_EQ(OpenedIn([&] { dialogs.ChooseDirectory("Select source directory"); }, ""), chosen);
  EXPECT_EQ(OpenedIn([&] { dialogs.ChooseDirectory("Select destination directory"); }, ""), here);
}

// A list as Templates Apply gives it for a large source: 162 numbers, no blank.
std::string LongOverflowMessage() {
  std::string lines;
  for (int i = 0; i < 162; ++i) lines += (i ? "," : "") + std::to_string(1000 + i * 7);
  return "Lines " + lines + " overflowed.";
}

TEST(QtDialogs, ALongMessageShowsEveryEntryWithinTheScreenAndCanBeCopied) {
  const std::string text = LongOverflowMessage();
  bool checked = false;
  WhenModal<LongMessageDialog>([&](LongMessageDialog& dialog) {
    checked = true;
    EXPECT_EQ(dialog.windowTitle(), "WARNING !!");
    auto* shown = dialog.findChild<QPlainTextEdit*>("MessageText");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isReadOnly());
    EXPECT_EQ(shown->toPlainText().toStdString(), text);  // every entry
    EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
    EXPECT_EQ(shown->horizontalScrollBar()->maximum(), 0);  // wrapped, not cut

    dialog.findChild<QPushButton*>("CopyButton")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text);
    dialog.findChild<QPushButton*>("OkButton")->click();
  });
  QtDialogs().Message(text, "WARNING !!");
  EXPECT_TRUE(checked);

  // One label a line, as List Labels gives them for a large source.
  std::string labels;
  for (int i = 0; i < 2000; ++i) labels += "R" + std::to_string(i) + ". at " + std::to_string(1000 + i) + "\r\n";
  checked = false;
  WhenModal<LongMessageDialog>([&](LongMessageDialog& dialog) {
    checked = true;
    EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
    EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("MessageText")->document()->blockCount(), 2001);
    dialog.accept();
  });
  QtDialogs().Message(labels, "Original Labels");
  EXPECT_TRUE(checked);
}

TEST(QtDialogs, AShortMessageIsAnOrdinaryBoxWideEnoughForItsTitle) {
  for (const char* caption : {"WARNING !!", "Original & Converted Labels", "Select/Create file"}) {
    bool checked = false;
    WhenModal<QMessageBox>([&](QMessageBox& box) {
      checked = true;
      EXPECT_EQ(box.text(), "Line 0100 overflowed.");
      QFont title = QApplication::font();
      title.setBold(true);
      EXPECT_GT(box.width(), QFontMetrics(title).horizontalAdvance(caption) + 100) << caption;
      box.accept();
    });
    QtDialogs().Message("Line 0100 overflowed.", caption);
    EXPECT_TRUE(checked) << caption;
  }
  EXPECT_FALSE(IsLongMessage("Lines 0300, 0520 have not been labelled.\r\n\r\nLine 0100 overflowed."));
}

}  // namespace
}  // namespace korvante
