#include "settings/qt/help_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTextBrowser>
#include <QWidget>

namespace korvante {
namespace {

HelpWindow* OpenHelpWindow(QWidget& owner) {
  return owner.findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

TEST(HelpWindow, ShowsTheHelpDocumentFromTheProgram) {
  QWidget owner;
  ShowHelp(&owner);
  HelpWindow* window = OpenHelpWindow(owner);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QString("Korvante %1 Help").arg(KORVANTE_VERSION));
  EXPECT_EQ(window->Browser()->documentTitle(), "Korvante Help");

  // The topics a user looks for are all there.
  QString text = window->Browser()->toPlainText();
  for (const char* topic : {"Loading a source", "reference grid", "Applying labels",
                            "LABEL(FIND)=F<SEQ3>.", "Split All", "File > Automate",
                            "KORVANTE.INI", "AUTOMATICSAVE=Y", "AUTOMATEDEFAULTTEMPLATES=Y",
                            "DEFAULTTEMPLATEFILE=", "THRESHOLD=", "Ctrl+Shift+S", "Shift+F10", "korvante-cli refs FILE",
                            "check-templates TFILE", "--templates", "--threshold", "--label",
                            "--check", "--null", "--diff", "--files-from", "--split", "--version"})
    EXPECT_TRUE(text.contains(topic)) << topic;
}

TEST(HelpWindow, ASecondHelpCommandBringsBackTheOpenWindow) {
  QWidget owner;
  ShowHelp(&owner);
  ShowHelp(&owner);
  EXPECT_EQ(owner.findChildren<HelpWindow*>().size(), 1);
  OpenHelpWindow(owner)->close();  // closing releases it
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(OpenHelpWindow(owner), nullptr);
  ShowHelp(&owner);
  EXPECT_NE(OpenHelpWindow(owner), nullptr);
}

}  // namespace
}  // namespace korvante
