// ViewColours: the colours a line of a text view is drawn in, one letter per character:
// B blue (0,0,255), R red (255,0,0), G green (0,128,0), . the default colour.
#pragma once

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <string>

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

}  // namespace korvante
