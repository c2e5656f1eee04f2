// Choosing a font that is monospaced in fact.
#include "platform/qt/fixed_font.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <cmath>

namespace korvante {

bool HasOneAdvance(const QFont& font) {
  QFontMetricsF metrics(font);
  return std::abs(metrics.horizontalAdvance(QChar('i')) - metrics.horizontalAdvance(QChar('W'))) < 0.01;
}

QFont FixedFont(int pixels) {
  // Asked for by name, without a style hint, Qt takes the family itself when it exists
  // and otherwise what fontconfig substitutes for it (a hint would have Qt go to its own
  // generic fixed font first).
  QFont courier("Courier New");
  QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  QFont monospace("monospace");
  monospace.setStyleHint(QFont::Monospace);
  for (QFont font : {courier, system, monospace}) {
    font.setPixelSize(pixels);
    if (HasOneAdvance(font)) return font;
  }
  system.setPixelSize(pixels);
  return system;
}

}  // namespace korvante
