// OneAdvance: whether a font draws the characters a source is made of with one advance,
// which is what a view of column-aligned source code needs, whatever the font calls itself.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <cmath>

namespace korvante {

inline bool OneAdvance(const QFont& font) {
  const QString sample = "iW0.(/*MX' lm#-=)";
  QFontMetricsF metrics(font);
  const qreal advance = metrics.horizontalAdvance(sample[0]);
  for (QChar c : sample)
    if (std::abs(metrics.horizontalAdvance(c) - advance) > 0.01) return false;
  return true;
}

}  // namespace korvante
