#include "app/qt/desktop_identity.h"

#include <QGuiApplication>
#include <QIcon>

// The icon lives in a static library, so its resource is registered by hand; the macro
// must stand outside every namespace.
static void RegisterIconResource() { Q_INIT_RESOURCE(korvante_icon); }

namespace korvante {

void IdentifyToTheDesktop() {
  static const bool registered = (RegisterIconResource(), true);
  (void)registered;
  QGuiApplication::setDesktopFileName(QStringLiteral(KORVANTE_APP_ID));
  QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/korvante_icon.svg")));
}

}  // namespace korvante
