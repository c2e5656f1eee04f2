// The room on the screen.
#include "platform/qt/screen_room.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace korvante {

QSize ScreenRoom(const QWidget* owner) {
  QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  QSize room = screen ? screen->availableGeometry().size() : QSize(800, 600);
  if (owner && owner->window()->isVisible()) {
    const QWidget* window = owner->window();
    // The difference is the frame alone: a window of 800 by 600 in a frame of 808 by 637 takes 8
    // and 37 off the room.
    room -= window->frameGeometry().size() - window->geometry().size();
  }
  return room;
}

}  // namespace korvante
