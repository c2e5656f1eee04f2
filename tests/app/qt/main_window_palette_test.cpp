// The main window on a light and on a dark palette: the source view's colours keep their
// hues and read well on the background the view paints.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <string>
#include <vector>

#include "app/qt/main_window_fixture.h"
#include "app/qt/view_colours.h"
#include "qt/contrast.h"
#include "qt/palettes.h"
#include "support/workspace_fixture.h"

namespace korvante {
namespace {

class MainWindowPalette : public MainWindowTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool Dark() const { return GetParam(); }
};

// Loaded, then 0100 labelled R1.: its number blue, the label green, the references red.
TEST_P(MainWindowPalette, TheSourceViewsColoursReadWellOnTheBackgroundItPaints) {
  ApplicationPalette palette(Dark() ? DarkPalette() : LightPalette());
  Start();
  LoadThroughDialog(dir_.Write("source.txt", CrLf({"0100 READ EMPLOYEES", "0200 FIND CARS",
                                                    "0300 LOOP (0100)", "0400 LOOP (0200)"})));
  form_->RefGridDblClick(Grid()->model()->index(0, 0));
  auto* labelEdit = Child<QLineEdit>("LabelEdit");
  labelEdit->selectAll();
  QTest::keyClicks(labelEdit, "R1.");
  QTest::keyClick(labelEdit, Qt::Key_Return);
  ASSERT_EQ(View()->toPlainText(), "0100 R1. READ EMPLOYEES\n0200 FIND CARS\n0300 LOOP (R1.)\n0400 LOOP (0200)\n");

  EXPECT_EQ(ViewHues(*View(), 0), "BBBB.GGG...............");
  EXPECT_EQ(ViewHues(*View(), 1), "BBBB..........");
  EXPECT_EQ(ViewHues(*View(), 2), "...........RRR.");
  EXPECT_EQ(ViewHues(*View(), 3), "...........RRRR.");
  if (!Dark()) {
    // As they are: blue (0,0,255), green (0,128,0), red (255,0,0).
    EXPECT_EQ(ViewColours(*View(), 0), "BBBB.GGG...............");
    EXPECT_EQ(ViewColours(*View(), 3), "...........RRRR.");
  }
  const QImage shown = View()->viewport()->grab().toImage();
  const QColor background = shown.pixelColor(shown.width() - 5, shown.height() - 5);
  EXPECT_EQ(background, View()->palette().color(QPalette::Base));
  if (!Dark()) return;
  for (int line = 0; line < 4; ++line) {
    for (const QColor& colour : DrawnColours(*View(), line))
      EXPECT_GE(WcagContrast(colour, background), 4.5) << colour.name().toStdString() << " on "
                                                        << background.name().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, MainWindowPalette, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace korvante
