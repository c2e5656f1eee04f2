#include "window/qt/source_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QTextLayout>
#include <QTest>
#include <QTextBlock>
#include <string>
#include <vector>

#include "app/qt/view_colours.h"
#include "qt/contrast.h"
#include "qt/palettes.h"

namespace korvante {
namespace {

class SourceViewTest : public ::testing::Test {
 protected:
  void Show(std::vector<std::string> lines) {
    text_.SetLines(std::move(lines));
    view_.resize(400, 200);
    view_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
  }
  QString BlockText(int line) const { return view_.document()->findBlockByNumber(line).text(); }

  // Scrolls as the window's commands do: the place asks, the view follows at the mirror.
  void ScrollToSecondVisibleLine(int line) {
    place_.ScrollToSecondVisibleLine(line);
    view_.FollowPlace();
  }
  void SetCaret(Position pos) {
    place_.SetCaret(pos);
    view_.FollowPlace();
  }

  RichText text_;
  ViewPlace place_;
  SourceView view_{text_, place_};
};

TEST_F(SourceViewTest, ShowsEachByteAsOneCharacterInTheModelsColours) {
  Show({"0100 READ \xC4XY", "0200 LOOP (0100)"});
  EXPECT_EQ(view_.toPlainText(), QString::fromUtf8("0100 READ \u00C4XY\n0200 LOOP (0100)\n"));
  EXPECT_TRUE(view_.isReadOnly());
  EXPECT_EQ(view_.lineWrapMode(), QPlainTextEdit::NoWrap);

  text_.SetColour(0, 4, Colour::Blue);
  text_.SetColour(text_.LineStart(1) + 11, 4, Colour::Red);
  text_.SetColour(5, 4, Colour::Green);
  EXPECT_EQ(ViewColours(view_, 0), "BBBB.GGGG....");
  EXPECT_EQ(ViewColours(view_, 1), "...........RRRR.");
}

TEST_F(SourceViewTest, AnEditInsideALineReplacesOnlyThatLine) {
  Show({"0100 READ A", "0200 LOOP (0100)", "0300 END"});
  text_.SetColour(text_.LineStart(1) + 11, 4, Colour::Red);
  // A reload of the whole text would lose what the view keeps per block.
  view_.document()->findBlockByNumber(2).setUserState(7);

  text_.BeginUpdate();
  text_.Replace(5, 0, "R1. ");
  text_.Replace(text_.LineStart(1) + 11, 4, "R1.");
  EXPECT_EQ(BlockText(0), "0100 READ A") << "a batch is shown when it ends";
  text_.EndUpdate();

  EXPECT_EQ(view_.toPlainText(), "0100 R1. READ A\n0200 LOOP (R1.)\n0300 END\n");
  EXPECT_EQ(ViewColours(view_, 1), "...........RRR.");
  EXPECT_EQ(view_.document()->findBlockByNumber(2).userState(), 7);
}

TEST_F(SourceViewTest, ALineBreakInsertedShowsTheNewLinesWhereTheViewStood) {
  std::vector<std::string> lines = {"0100 R1. READ A", "0200 END"};
  for (int i = 0; i < 200; ++i) lines.push_back("0300 DISPLAY X");
  Show(lines);
  ScrollToSecondVisibleLine(51);

  text_.Replace(9, 0, "\r\n0110     ");
  EXPECT_EQ(BlockText(0), "0100 R1. ");
  EXPECT_EQ(BlockText(1), "0110     READ A");
  EXPECT_EQ(BlockText(2), "0200 END");
  EXPECT_EQ(view_.document()->blockCount(), 204);  // the last one after the last line break
  EXPECT_EQ(view_.verticalScrollBar()->value(), 50);
  EXPECT_EQ(place_.firstVisibleLine, 50);
}

TEST_F(SourceViewTest, CaretAndScrollingFollowThePlaceAndTheUserScrollsThePlace) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 300; ++i) lines.push_back(std::to_string(1000 + i) + " DISPLAY X");
  Show(lines);
  QScrollBar* bar = view_.verticalScrollBar();

  SetCaret(text_.LineStart(50) + 3);
  EXPECT_EQ(view_.textCursor().position(), view_.document()->findBlockByNumber(50).position() + 3);
  // A position inside a line break stands at the end of its line.
  SetCaret(text_.LineStart(2) - 1);
  EXPECT_EQ(view_.textCursor().position(), view_.document()->findBlockByNumber(1).position() + 14);

  ScrollToSecondVisibleLine(100);
  EXPECT_EQ(bar->value(), 99);
  ScrollToSecondVisibleLine(100000);  // the view clamps
  EXPECT_EQ(bar->value(), bar->maximum());

  bar->setValue(20);
  EXPECT_EQ(place_.firstVisibleLine, 20);
  EXPECT_FALSE(place_.scrolled || place_.caretMoved);  // carried out, not asked again
}

// The colour the character of a line at column is drawn in, as the view's layout paints
// it; invalid for the default colour.
QColor DrawnColour(const QPlainTextEdit& view, int line, int column) {
  for (const QTextLayout::FormatRange& range : view.document()->findBlockByNumber(line).layout()->formats())
    if (range.start <= column && column < range.start + range.length) return range.format.foreground().color();
  return {};
}

// On a light palette the colours are blue (0,0,255), red (255,0,0) and green (0,128,0); on a
// dark one, lighter tones of the same hues that stand out 4.5:1 from the background the view
// paints. A change of palette recolours what is shown.
TEST_F(SourceViewTest, ColoursKeepTheirHuesAndReadWellOnALightAndADarkPalette) {
  Show({"0100 R1. READ A", "0200 LOOP (0100)"});
  text_.SetColour(0, 4, Colour::Blue);
  text_.SetColour(5, 3, Colour::Green);
  text_.SetColour(text_.LineStart(1) + 11, 4, Colour::Red);
  struct Coloured {
    int line, column;
    QColor reference;
  };
  const Coloured coloured[] = {{0, 0, QColor(0, 0, 255)}, {0, 5, QColor(0, 128, 0)}, {1, 11, QColor(255, 0, 0)}};
  for (const bool dark : {true, false}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    view_.setPalette(dark ? DarkPalette() : LightPalette());
    QCoreApplication::processEvents();
    const QImage shown = view_.viewport()->grab().toImage();
    const QColor background = shown.pixelColor(shown.width() - 5, 5);  // right of the text
    EXPECT_EQ(background, view_.palette().color(QPalette::Base));
    for (const Coloured& c : coloured) {
      const QColor drawn = DrawnColour(view_, c.line, c.column);
      SCOPED_TRACE(c.reference.name().toStdString() + " drawn " + drawn.name().toStdString());
      if (dark) {
        EXPECT_GE(WcagContrast(drawn, background), 4.5);
        EXPECT_NEAR(drawn.hslHueF(), c.reference.hslHueF(), 0.01);
        EXPECT_GT(drawn.lightnessF(), c.reference.lightnessF());
      } else {
        EXPECT_EQ(drawn, c.reference);
      }
    }
  }
}

}  // namespace
}  // namespace korvante
