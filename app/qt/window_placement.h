// Where the main window opens: 9/10 of the screen's free area, centred, never smaller
// than 4/5 of it.
#pragma once

#include <QRect>

class QWidget;

namespace korvante {

void PlaceMainWindow(QWidget& window, const QRect& available);

}  // namespace korvante
