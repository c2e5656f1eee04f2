// ElidedLabel: a one-line label that shows what fits of its text, eliding the rest, and
// the whole text as its tool tip. It never makes its window wider than the screen.
#pragma once

#include <QLabel>
#include <QString>

namespace korvante {

class ElidedLabel : public QLabel {
 public:
  // mode says where the text gives way: at its end for a sentence, in its middle for a
  // path, whose file name matters most.
  ElidedLabel(Qt::TextElideMode mode, QWidget* parent);

  // The text, shown as far as it fits, and whole in the tool tip.
  void SetText(const QString& text);
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Qt::TextElideMode mode_;
};

}  // namespace korvante
