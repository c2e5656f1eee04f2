// The arrows beside an edit box.
#include "settings/qt/up_down.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "model/text.h"

namespace korvante {

namespace {

QToolButton* MakeArrow(Qt::ArrowType type, QWidget* parent) {
  auto* arrow = new QToolButton(parent);
  arrow->setArrowType(type);
  arrow->setAutoRepeat(true);
  // Clicking an arrow leaves the keyboard focus in the edit box, so typing and the Up and Down
  // keys go on working there.
  arrow->setFocusPolicy(Qt::NoFocus);
  arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return arrow;
}

}  // namespace

UpDown::UpDown(QLineEdit* buddy, int min, int max, QWidget* parent)
    : QWidget(parent),
      buddy_(buddy),
      up_(MakeArrow(Qt::UpArrow, this)),
      down_(MakeArrow(Qt::DownArrow, this)),
      min_(min),
      max_(max),
      position_(min) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(up_);
  layout->addWidget(down_);
  connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
  // Key presses meant for the box reach eventFilter first, which is how its Up and Down keys step
  // the number.
  buddy_->installEventFilter(this);
}

int UpDown::Clamped(int value) const { return std::clamp(value, min_, max_); }

void UpDown::SetPosition(int position) { position_ = Clamped(position); }

void UpDown::Step(int delta) {
  // A typed number is brought into the range before the step: with a range of 10 to 100 and 500 in
  // the box, down gives 99 and up gives 100. Text that is no number leaves position_ as it was,
  // and the step counts from there.
  if (auto typed = DecimalToInt(buddy_->text().toLatin1().toStdString())) SetPosition(*typed);
  SetPosition(position_ + delta);
  buddy_->setText(QString::number(position_));
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == buddy_ && event->type() == QEvent::KeyPress) {
    int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up ? 1 : -1);
      // True ends the event here, so the box does not also act on the key.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace korvante
