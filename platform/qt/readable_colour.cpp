// Contrast and readable tones.
#include "platform/qt/readable_colour.h"

#include <algorithm>
#include <cmath>

namespace korvante {

namespace {

// An sRGB channel from 0 to 1 as linear light.
double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDark(const QColor& background) {
  return ContrastRatio(Qt::white, background) > ContrastRatio(Qt::black, background);
}

QColor ReadableOn(const QColor& colour, const QColor& background) {
  if (!IsDark(background) || ContrastRatio(colour, background) >= kReadableContrast) return colour;
  // The luminance grows with the lightness, up to white, which reaches the contrast on any
  // dark background.
  const QColor hsl = colour.toHsl();
  for (int lightness = hsl.lightness() + 1; lightness < 255; ++lightness) {
    const QColor tone = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness).toRgb();
    if (ContrastRatio(tone, background) >= kReadableContrast) return tone;
  }
  return QColor(Qt::white);
}

}  // namespace korvante
