// The window's dialogs and its Help window stand on the screen whole, frame and title
// included, whatever the screen and its scale factor. The suite runs on the usual test
// screen and, through the ScreenFit tests of ctest, on a 1600 by 1000 screen at scale
// factors 1, 1.5 and 2.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/qt/main_window.h"
#include "app/qt/window_placement.h"
#include "platform/qt/message_box.h"
#include "window/qt/qt_dialogs.h"
#include "settings/qt/help_window.h"
#include "settings/qt/threshold_dialog.h"
#include "support/temp_dir.h"
#include "template_list/qt/template_list_window.h"

namespace korvante {
namespace {

QString Described(const QRect& r) {
  return QString("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

void ExpectOnTheScreen(QWidget& window) {
  const QRect screen = window.screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(window.frameGeometry()))
      << window.objectName().toStdString() << " " << Described(window.frameGeometry()).toStdString()
      << " on a screen of " << Described(screen).toStdString();
}

class ScreenFit : public ::testing::Test {
 protected:
  // The window as the program opens it, placed on the screen.
  void SetUp() override {
    form_ = std::make_unique<MainWindow>("", dialogs_);
    PlaceMainWindow(*form_, QGuiApplication::primaryScreen()->availableGeometry());
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    QCoreApplication::processEvents();
  }

  // Runs command and, once the modal dialog of type T it opens is up, checks that it stands
  // on the screen and closes it.
  template <class T>
  void ExpectModalFits(const std::function<void()>& command) {
    bool checked = false;
    QTimer poll;  // the command may let events through before its dialog comes up
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
      if (!dialog) return;
      poll.stop();
      checked = true;
      EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
      ExpectOnTheScreen(*dialog);
      dialog->QDialog::done(QDialog::Rejected);
    });
    poll.start(10);
    command();
    EXPECT_TRUE(checked) << "no " << T::staticMetaObject.className() << " came up";
  }

  QAction* Entry(const char* name) const { return form_->findChild<QAction*>(name); }

  TempDir dir_;
  QtDialogs dialogs_;
  std::unique_ptr<MainWindow> form_;
};

// The ctest runs that give a screen say which (KORVANTE_TEST_SCREEN, "1600x1000@2"): the
// fit is checked on that screen, not on whatever screen the platform gave.
TEST_F(ScreenFit, TheScreenIsTheOneTheRunAsksFor) {
  const QString asked = qEnvironmentVariable("KORVANTE_TEST_SCREEN");
  if (asked.isEmpty()) GTEST_SKIP() << "the usual test screen";
  const QStringList sizeAndFactor = asked.split('@');
  ASSERT_EQ(sizeAndFactor.size(), 2);
  const QStringList size = sizeAndFactor[0].split('x');
  ASSERT_EQ(size.size(), 2);
  QScreen* screen = form_->screen();
  const double factor = sizeAndFactor[1].toDouble();
  EXPECT_DOUBLE_EQ(screen->devicePixelRatio(), factor);
  EXPECT_LE(std::abs(screen->geometry().width() * factor - size[0].toInt()), factor);
  EXPECT_LE(std::abs(screen->geometry().height() * factor - size[1].toInt()), factor);
}

TEST_F(ScreenFit, TheHelpWindow) {
  form_->HelpMenuClick();
  auto* help = form_->findChild<HelpWindow*>();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
  ExpectOnTheScreen(*help);
  help->close();
}

TEST_F(ScreenFit, TheThresholdAndTemplateListDialogs) {
  ExpectModalFits<ThresholdDialog>([this] { Entry("FileThreshold")->trigger(); });
  ExpectModalFits<TemplateListWindow>([this] { Entry("TemplatesNew")->trigger(); });
}

TEST_F(ScreenFit, TheFileAndFolderDialogs) {
  ExpectModalFits<QFileDialog>([this] { Entry("FileLoad")->trigger(); });
  form_->FileDropped(dir_.Write("source.txt", "0100 READ EMPLOYEES\r\n0200 LOOP (0100)\r\n"));
  ExpectModalFits<QFileDialog>([this] { Entry("FileSaveAs")->trigger(); });
  ExpectModalFits<QFileDialog>([this] { Entry("FileAutomate")->trigger(); });
}

// A short message, the longest one that is not long (fifteen lines of a hundred
// characters, which an ordinary box would wrap at the screen's width where the screen is
// small), and a long one.
TEST_F(ScreenFit, MessageBoxes) {
  ExpectModalFits<QMessageBox>([&] { dialogs_.Message("Line 0100 overflowed.", "WARNING !!"); });
  std::string longest;
  for (int i = 0; i < 15; ++i) longest += (i ? "\r\n" : "") + std::string(100, static_cast<char>('a' + i));
  ASSERT_FALSE(IsLongMessage(QString::fromStdString(longest)));
  ExpectModalFits<QDialog>([&] { dialogs_.Message(longest, "WARNING !!"); });
  std::string labels;
  for (int i = 0; i < 2000; ++i) labels += "R" + std::to_string(i) + ". at " + std::to_string(1000 + i) + "\r\n";
  ExpectModalFits<LongMessageDialog>([&] { dialogs_.Message(labels, "Original Labels"); });
}

}  // namespace
}  // namespace korvante
