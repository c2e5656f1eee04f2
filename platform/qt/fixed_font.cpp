// The fixed-pitch font: Courier New where it exists, the system's fixed font elsewhere.
#include "platform/qt/fixed_font.h"

#include <QFontDatabase>

namespace korvante {

QFont FixedFont(int pixels) {
  QFont font = QFontDatabase::hasFamily("Courier New")
                   ? QFont("Courier New")
                   : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(pixels);
  return font;
}

}  // namespace korvante
