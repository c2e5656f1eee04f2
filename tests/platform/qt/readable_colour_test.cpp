/*
 * Checks the arithmetic that keeps coloured text legible: luminance, contrast, the dark or light
 * decision and the tone ReadableOn picks. Known values pin the formula first, and WcagContrast, a
 * separate computation, then judges the results, so an error in ContrastRatio cannot confirm
 * itself. The tone tests cover light backgrounds, where colours stay, and dark ones, where they
 * may be lightened.
 */
#include "platform/qt/readable_colour.h"

#include <gtest/gtest.h>

#include <QColor>
#include <ostream>
#include <vector>

#include "qt/contrast.h"

// GoogleTest finds this by the argument's namespace, so it has to stand in the global one, beside
// QColor; inside korvante it would be missed.
inline void PrintTo(const QColor& colour, std::ostream* out) { *out << colour.name().toStdString(); }

namespace korvante {
namespace {

TEST(ReadableColour, ContrastIsTheRatioOfRelativeLuminances) {
  EXPECT_DOUBLE_EQ(RelativeLuminance(Qt::black), 0.0);
  EXPECT_DOUBLE_EQ(RelativeLuminance(Qt::white), 1.0);
  // (1 + 0.05) / (0 + 0.05) = 21, the largest ratio there is; swapping the colours must not change
  // it.
  EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
  // The references of the tool on white, and its blue on the grey of a dark theme.
  EXPECT_NEAR(ContrastRatio(QColor(0, 0, 255), Qt::white), 8.59, 0.01);
  EXPECT_NEAR(ContrastRatio(QColor(255, 0, 0), Qt::white), 4.00, 0.01);
  EXPECT_NEAR(ContrastRatio(QColor(0, 128, 0), Qt::white), 5.14, 0.01);
  // Blue has luminance 0.0722 and this grey about 0.0467, so the ratio is 0.1222 / 0.0967, about
  // 1.26.
  EXPECT_NEAR(ContrastRatio(QColor(0, 0, 255), QColor(0x3D, 0x3D, 0x3D)), 1.26, 0.01);
  for (const QColor& c : {QColor(0x12, 0x34, 0x56), QColor(0xF0, 0x80, 0x10), QColor(0x3D, 0x3D, 0x3D)})
    EXPECT_NEAR(ContrastRatio(c, Qt::white), WcagContrast(c, Qt::white), 1e-5) << c.name().toStdString();
}

TEST(ReadableColour, DarkIsWhereWhiteTextStandsOutMore) {
  // White and black text stand out equally at a luminance of about 0.179. The greys 0x75 (about
  // 0.178) and 0x77 (about 0.184) sit just on either side of it.
  for (const QColor& dark : {QColor(Qt::black), QColor(0x3D, 0x3D, 0x3D), QColor(0x75, 0x75, 0x75), QColor(0, 0, 255)})
    EXPECT_TRUE(IsDark(dark)) << dark.name().toStdString();
  for (const QColor& light : {QColor(Qt::white), QColor(0xF2, 0xF2, 0xF2), QColor(0x77, 0x77, 0x77), QColor(0, 255, 0)})
    EXPECT_FALSE(IsDark(light)) << light.name().toStdString();
}

TEST(ReadableColour, OnALightBackgroundAColourStaysAsItIs) {
  // Red reaches only 4.00 on white and still stays, so the 4.5 goal does not apply to light
  // backgrounds.
  for (const QColor& background : {QColor(Qt::white), QColor(0xFC, 0xFC, 0xFC), QColor(0xEF, 0xF0, 0xF1)})
    for (const QColor& colour : {QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 128, 0)})
      EXPECT_EQ(ReadableOn(colour, background), colour) << background.name().toStdString();
}

// On a dark background each colour turns into a lighter tone of its own hue, the darkest
// that still reaches 4.5:1; one that reaches it already stays.
TEST(ReadableColour, OnADarkBackgroundTheLeastLighterToneOfTheHueThatReads) {
  // 0x70 is the tightest case: its luminance is about 0.162, so a tone needs about 0.904 to reach
  // 4.5, close to white.
  const std::vector<QColor> backgrounds = {QColor(Qt::black), QColor(0x1E, 0x1E, 0x1E), QColor(0x23, 0x26, 0x29),
                                           QColor(0x3D, 0x3D, 0x3D), QColor(0x70, 0x70, 0x70), QColor(0x00, 0x2B, 0x36)};
  for (const QColor& background : backgrounds) {
    for (const QColor& colour : {QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 128, 0)}) {
      const QColor tone = ReadableOn(colour, background);
      SCOPED_TRACE(colour.name().toStdString() + " on " + background.name().toStdString() + ": " +
                   tone.name().toStdString());
      EXPECT_GE(WcagContrast(tone, background), 4.5);
      if (WcagContrast(colour, background) >= 4.5) {
        EXPECT_EQ(tone, colour);
        continue;
      }
      // Hue runs from 0 to 1, so 0.01 is 3.6 degrees, room for rounding to 8-bit channels.
      EXPECT_NEAR(tone.hslHueF(), colour.hslHueF(), 0.01);
      EXPECT_GT(tone.lightnessF(), colour.lightnessF());
      // Two steps down on the 0 to 255 lightness scale, not one, so that rounding between HSL and
      // RGB does not decide the result.
      const QColor darker = QColor::fromHsl(tone.hslHue(), tone.hslSaturation(), tone.lightness() - 2);
      EXPECT_LT(WcagContrast(darker, background), 4.5) << "not the least lighter tone";
    }
  }
  // Red on black reads as it is; blue does not.
  EXPECT_EQ(ReadableOn(QColor(255, 0, 0), Qt::black), QColor(255, 0, 0));
  // On black, red gives 0.2626 / 0.05, about 5.25, and blue 0.1222 / 0.05, about 2.44.
  EXPECT_NE(ReadableOn(QColor(0, 0, 255), Qt::black), QColor(0, 0, 255));
}

}  // namespace
}  // namespace korvante
