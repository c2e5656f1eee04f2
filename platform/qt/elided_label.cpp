// A label that elides what does not fit.
#include "platform/qt/elided_label.h"

#include <QPainter>

namespace korvante {

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), mode_(mode) {}

void ElidedLabel::SetText(const QString& text) {
  setText(text);
  setToolTip(text);
}

QSize ElidedLabel::minimumSizeHint() const {
  // QLabel's own minimum would fit the whole text; the width of an ellipsis lets a layout shrink
  // the label further.
  const int ellipsis = fontMetrics().horizontalAdvance(QStringLiteral("..."));
  return {ellipsis, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect room = contentsRect();
  // Elided afresh at each paint, so text() stays whole and a wider label shows more of it.
  const QString shown = fontMetrics().elidedText(text(), mode_, room.width());
  painter.drawText(room, static_cast<int>(alignment()), shown);
}

}  // namespace korvante
