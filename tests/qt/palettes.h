// Palettes the window must read well in: the style's own light one, and a dark one as a
// desktop's dark theme gives it, with the link colour left as it was (many themes set none).
#pragma once

#include <QApplication>
#include <QPalette>
#include <QStyle>

namespace korvante {

inline QPalette LightPalette() { return QApplication::style()->standardPalette(); }

inline QPalette DarkPalette() {
  QPalette dark = LightPalette();
  const QColor window(0x35, 0x35, 0x35), base(0x3D, 0x3D, 0x3D), light(0xEE, 0xEE, 0xEE);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    dark.setColor(group, QPalette::Window, window);
    dark.setColor(group, QPalette::Button, window);
    dark.setColor(group, QPalette::Base, base);
    dark.setColor(group, QPalette::AlternateBase, window);
    dark.setColor(group, QPalette::ToolTipBase, window);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                     QPalette::ToolTipText, QPalette::HighlightedText})
      dark.setColor(group, role, light);
    dark.setColor(group, QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
  }
  dark.setColor(QPalette::Disabled, QPalette::Window, window);
  dark.setColor(QPalette::Disabled, QPalette::Base, window);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(QPalette::Disabled, role, QColor(0x90, 0x90, 0x90));
  return dark;
}

// Sets the application's palette for as long as it lives.
class ApplicationPalette {
 public:
  explicit ApplicationPalette(const QPalette& palette) : before_(QApplication::palette()) {
    QApplication::setPalette(palette);
  }
  ~ApplicationPalette() { QApplication::setPalette(before_); }
  ApplicationPalette(const ApplicationPalette&) = delete;
  ApplicationPalette& operator=(const ApplicationPalette&) = delete;

 private:
  QPalette before_;
};

}  // namespace korvante
