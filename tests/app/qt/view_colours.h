// ViewColours: the colours a line of a text view is drawn in, one letter per character:
// B blue (0,0,255), R red (255,0,0), G green (0,128,0), . the default colour. ViewHues
// reads the hues only (B, R, G for any tone of blue, red or green), and DrawnColours the
// colours themselves.
#pragma once

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>
#include <string>
#include <vector>

namespace korvante {

inline std::string ViewColours(const QPlainTextEdit& view, int line) {
  QTextBlock block = view.document()->findBlockByNumber(line);
  std::string letters(static_cast<std::size_t>(block.length() - 1), '.');
  for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
    QColor colour = range.format.foreground().color();
    char letter = colour == QColor(0, 0, 255)   ? 'B'
                  : colour == QColor(255, 0, 0) ? 'R'
                  : colour == QColor(0, 128, 0) ? 'G'
                                                : '?';
    for (int i = range.start; i < range.start + range.length; ++i)
      letters[static_cast<std::size_t>(i)] = letter;
  }
  return letters;
}

inline std::vector<QColor> DrawnColours(const QPlainTextEdit& view, int line) {
  std::vector<QColor> colours;
  for (const QTextLayout::FormatRange& range : view.document()->findBlockByNumber(line).layout()->formats())
    colours.push_back(range.format.foreground().color());
  return colours;
}

inline std::string ViewHues(const QPlainTextEdit& view, int line) {
  QTextBlock block = view.document()->findBlockByNumber(line);
  std::string letters(static_cast<std::size_t>(block.length() - 1), '.');
  for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
    const QColor colour = range.format.foreground().color();
    const int hue = colour.hslHue();
    char letter = colour.hslSaturation() < 128 ? '?'
                  : std::abs(hue - 240) <= 2  ? 'B'
                  : hue <= 2 || hue >= 358    ? 'R'
                  : std::abs(hue - 120) <= 2  ? 'G'
                                              : '?';
    for (int i = range.start; i < range.start + range.length; ++i)
      letters[static_cast<std::size_t>(i)] = letter;
  }
  return letters;
}

}  // namespace korvante
