/*
 * Opens the help window on a plain owner widget and checks its content, its lifetime and the
 * legibility of its text. The window is found again as a direct child of the owner, which is how
 * the tests tell whether one is open. For legibility, PageTexts works out the colours of each
 * piece of text from the document's formats and the palette, and ExpectEveryTextReadsWell measures
 * the contrast of each pair.
 */
#include "settings/qt/help_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextTable>
#include <QWidget>
#include <string>
#include <vector>

#include "qt/contrast.h"
#include "qt/palettes.h"

namespace korvante {
namespace {

// Gives null when no help window is open. The empty name matches a child of any name, so the type
// alone decides.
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
  // These must match the help text literally, case included, so a renamed option or menu entry has
  // to be changed here too.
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
  // No event loop is running in the test, so the deferred deletion has to be delivered by hand.
  // Without this line the closed window would still be found as a child.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(OpenHelpWindow(owner), nullptr);
  ShowHelp(&owner);
  EXPECT_NE(OpenHelpWindow(owner), nullptr);
}

// A piece of the page's text with the colour it is drawn in and the background behind it.
struct ShownText {
  QString text;
  QColor colour;
  QColor background;
};

// A brush without a style means the format sets no colour, so the colour of the layer beneath
// shows through.
QColor Filled(const QBrush& brush, const QColor& otherwise) {
  return brush.style() == Qt::NoBrush ? otherwise : brush.color();
}

// Backgrounds are resolved from the outside in: page, table, cell, block, then fragment, with the
// innermost one that is set winning. A code sample with its own fill inside a plain cell is thus
// measured against its own fill.
std::vector<ShownText> PageTexts(const QTextBrowser& browser) {
  const QPalette palette = browser.palette();
  std::vector<ShownText> texts;
  for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
    QColor background = palette.color(QPalette::Base);
    if (QTextTable* table = QTextCursor(block).currentTable()) {
      background = Filled(table->format().background(), background);
      background = Filled(table->cellAt(block.position()).format().background(), background);
    }
    background = Filled(block.blockFormat().background(), background);
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat format = fragment.fragment().charFormat();
      texts.push_back({fragment.fragment().text(), Filled(format.foreground(), palette.color(QPalette::Text)),
                       Filled(format.background(), background)});
    }
  }
  return texts;
}

// Every text of the page, code samples, table headings and links included, stands out
// 4.5:1 from what is behind it, on a light palette, on a dark one, and after a change of
// palette while the window is open.
void ExpectEveryTextReadsWell(HelpWindow& window) {
  QTextBrowser* browser = window.Browser();
  const QImage shown = browser->viewport()->grab().toImage();
  // The colours below are computed, not read from the screen. This pixel near the top right
  // corner, clear of text, confirms that the page is really painted in the palette's base colour.
  EXPECT_EQ(shown.pixelColor(shown.width() - 3, 3), browser->palette().color(QPalette::Base));
  const std::vector<ShownText> texts = PageTexts(*browser);
  // Guards against a walk that finds little or nothing, which would let the loop pass without
  // testing anything.
  ASSERT_GT(texts.size(), 100u);
  int links = 0;
  for (const ShownText& text : texts) {
    if (text.text.trimmed().isEmpty()) continue;
    EXPECT_GE(WcagContrast(text.colour, text.background), 4.5)
        << '"' << text.text.toStdString() << "\" " << text.colour.name().toStdString() << " on "
        << text.background.name().toStdString();
    if (text.text == "Loading a source") ++links;
  }
  EXPECT_GE(links, 1);  // the contents' link is among them
}

TEST(HelpWindow, EveryTextOfThePageReadsWellOnALightAndADarkPalette) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    // Declared before the owner, so the window is created under this palette and destroyed before
    // the palette object goes.
    ApplicationPalette palette(dark ? DarkPalette() : LightPalette());
    QWidget owner;
    ShowHelp(&owner);
    ExpectEveryTextReadsWell(*OpenHelpWindow(owner));
  }
  QWidget owner;
  ShowHelp(&owner);
  // The order is reversed here: the window exists first and has to follow the change.
  ApplicationPalette palette(DarkPalette());
  SCOPED_TRACE("turned dark while open");
  ExpectEveryTextReadsWell(*OpenHelpWindow(owner));
}

}  // namespace
}  // namespace korvante
