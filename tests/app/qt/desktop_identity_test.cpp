// The running window carries the name of the desktop entry the installation ships and
// that entry's icon, so a desktop matches the two.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QSettings>

#include "app/qt/desktop_identity.h"

namespace korvante {
namespace {

QImage Drawn(const QIcon& icon) { return icon.pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32); }

TEST(DesktopIdentity, NamesTheShippedDesktopEntryAndShowsItsIcon) {
  IdentifyToTheDesktop();

  const QString id = QGuiApplication::desktopFileName();
  const QString entry = QStringLiteral(KORVANTE_DATA_DIR "/") + id + ".desktop";
  ASSERT_TRUE(QFile::exists(entry)) << "no desktop entry " << entry.toStdString();
  QSettings desktop(entry, QSettings::IniFormat);
  const QString iconName = desktop.value("Desktop Entry/Icon").toString();
  EXPECT_EQ(iconName, id);

  // The window shows the very icon the entry names, drawn (the SVG support is there).
  const QImage shown = Drawn(QGuiApplication::windowIcon());
  ASSERT_FALSE(shown.isNull()) << "the window icon cannot be drawn";
  EXPECT_EQ(shown, Drawn(QIcon(QStringLiteral(KORVANTE_DATA_DIR "/") + iconName + ".svg")));
  EXPECT_NE(shown.pixel(32, 32), 0u) << "the icon is blank in its middle";
}

}  // namespace
}  // namespace korvante
