// Sizing and centring the main window on the screen's available area.
#include "app/qt/window_placement.h"

#include <QWidget>

#include "app/layout.h"

namespace korvante {

void PlaceMainWindow(QWidget& window, const QRect& available) {
  WindowSize size = MainWindowSize(available.width(), available.height());
  window.setMinimumSize(size.minimumWidth, size.minimumHeight);
  window.setGeometry(available.x() + (available.width() - size.width) / 2,
                     available.y() + (available.height() - size.height) / 2, size.width,
                     size.height);
}

}  // namespace korvante
