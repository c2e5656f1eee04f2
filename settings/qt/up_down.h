// UpDown: a pair of arrows attached to an edit box. Each click, or the Up and Down keys
// in the box, steps the box's number by one within a range, without wrapping. The box
// itself accepts any text; the arrows start from its number when it holds one.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace korvante {

class UpDown : public QWidget {
  Q_OBJECT

 public:
  UpDown(QLineEdit* buddy, int min, int max, QWidget* parent);

  // Kept within the range; the box is not changed.
  void SetPosition(int position);
  int Position() const { return position_; }
  // Moves the position by delta from the box's number and shows the result in the box.
  void Step(int delta);

  QToolButton* UpArrow() const { return up_; }
  QToolButton* DownArrow() const { return down_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int Clamped(int value) const;

  QLineEdit* buddy_;
  QToolButton* up_;
  QToolButton* down_;
  int min_;
  int max_;
  int position_;
};

}  // namespace korvante
