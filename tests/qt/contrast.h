// WcagContrast: the contrast of two colours as WCAG measures it, computed here on its own
// so that the tests do not take the window's arithmetic on trust. Body text wants 4.5.
#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

namespace korvante {

inline double WcagLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  const int channels[] = {rgb.red(), rgb.green(), rgb.blue()};
  const double weights[] = {0.2126, 0.7152, 0.0722};
  double luminance = 0;
  for (int i = 0; i < 3; ++i) {
    const double c = channels[i] / 255.0;
    luminance += weights[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return luminance;
}

inline double WcagContrast(const QColor& a, const QColor& b) {
  const double la = WcagLuminance(a), lb = WcagLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace korvante
