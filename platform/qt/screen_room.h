// ScreenRoom: how large a new window may be to stand on the screen whole, frame and title
// included.
#pragma once

#include <QSize>

class QWidget;

namespace korvante {

// The free area of owner's screen (the primary screen without an owner) less the frame the
// window system draws around owner's window, which it draws around a new window as well.
QSize ScreenRoom(const QWidget* owner);

}  // namespace korvante
