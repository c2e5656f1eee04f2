// Message boxes and the long message dialog.
#include "platform/qt/message_box.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/screen_room.h"

namespace korvante {

namespace {

constexpr int kLongLineCount = 15;
constexpr int kLongLineLength = 100;

// Messages keep CR LF line ends, as the platform's boxes took them; a text widget wants
// plain line breaks.
QString ShownText(const QString& text) { return QString(text).replace("\r\n", "\n"); }

// What the window system needs to show caption in full: the caption in a bold title
// font, and room for the window's icon and buttons beside it.
int TitleWidth(const QString& caption) {
  QFont font = QApplication::font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(caption) + 160;
}

// An ordinary message box sizes itself to its text; a spacer as wide as the title keeps
// the title from being cut.
void FitTitle(QMessageBox& box) {
  auto* layout = qobject_cast<QGridLayout*>(box.layout());
  if (!layout) return;
  layout->addItem(new QSpacerItem(TitleWidth(box.windowTitle()), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Fixed),
                  layout->rowCount(), 0, 1, layout->columnCount());
}

// An ordinary box wraps a line wider than about half the screen, at worst at the screen's
// full width, and then stands off the screen; the long message's dialog wraps within it.
bool WiderThanHalfTheScreen(const QString& text, QWidget* owner) {
  const QFontMetrics metrics(QApplication::font("QMessageBox"));
  const int half = ScreenRoom(owner).width() / 2;
  const QStringList lines = ShownText(text).split('\n');
  return std::any_of(lines.begin(), lines.end(),
                     [&](const QString& line) { return metrics.horizontalAdvance(line) > half; });
}

QRect AvailableArea(QWidget* owner) {
  QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

QMessageBox::StandardButton Ask(QWidget* owner, QMessageBox::Icon icon, const QString& caption,
                                const QString& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton byDefault = QMessageBox::NoButton) {
  QMessageBox box(icon, caption, ShownText(text), buttons, owner);
  if (byDefault != QMessageBox::NoButton) box.setDefaultButton(byDefault);
  FitTitle(box);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

bool IsLongMessage(const QString& text) {
  const QStringList lines = ShownText(text).split('\n');
  if (lines.size() > kLongLineCount) return true;
  return std::any_of(lines.begin(), lines.end(),
                     [](const QString& line) { return line.size() > kLongLineLength; });
}

void ShowMessage(QWidget* owner, QMessageBox::Icon icon, const QString& caption, const QString& text) {
  if (IsLongMessage(text) || WiderThanHalfTheScreen(text, owner)) {
    LongMessageDialog dialog(owner, caption, text);
    dialog.exec();
    return;
  }
  Ask(owner, icon, caption, text, QMessageBox::Ok);
}

bool AskOkCancel(QWidget* owner, const QString& caption, const QString& text) {
  return Ask(owner, QMessageBox::NoIcon, caption, text, QMessageBox::Ok | QMessageBox::Cancel) ==
         QMessageBox::Ok;
}

QMessageBox::StandardButton AskSaveDiscardCancel(QWidget* owner, const QString& caption, const QString& text) {
  return Ask(owner, QMessageBox::Warning, caption, text,
             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
}

bool AskYesNo(QWidget* owner, const QString& caption, const QString& text) {
  return Ask(owner, QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

LongMessageDialog::LongMessageDialog(QWidget* owner, const QString& caption, const QString& text)
    : QDialog(owner), text_(new QPlainTextEdit(this)) {
  setObjectName("LongMessageDialog");
  setWindowTitle(caption);
  text_->setObjectName("MessageText");
  text_->setReadOnly(true);
  // A list without blanks ("0049,0050,...") wraps where it must.
  text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  text_->setPlainText(ShownText(text));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  QPushButton* copy = buttons->addButton("&Copy", QDialogButtonBox::ActionRole);
  copy->setObjectName("CopyButton");
  copy->setAutoDefault(false);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("OkButton");
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(copy, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(text_->toPlainText()); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addWidget(buttons);

  // As large as the text wants, wrapped lines counted, within three quarters of the screen.
  const QRect area = AvailableArea(owner);
  const QFontMetrics metrics(text_->font());
  const QStringList lines = text_->toPlainText().split('\n');
  int longest = 0;
  for (const QString& line : lines) longest = std::max(longest, metrics.horizontalAdvance(line));
  const int width = std::clamp(std::max({longest + 60, TitleWidth(caption), 420}), 200, area.width() * 3 / 4);
  const int textWidth = std::max(width - 60, 1);
  int shownLines = 0;
  for (const QString& line : lines) shownLines += 1 + metrics.horizontalAdvance(line) / textWidth;
  const int height = std::clamp(shownLines * metrics.lineSpacing() + 120, 200, area.height() * 3 / 4);
  resize(width, height);
  QRect frame(QPoint(), QSize(width, height));
  frame.moveCenter(owner ? owner->window()->frameGeometry().center() : area.center());
  frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() - width));
  frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() - height));
  move(frame.topLeft());
}

}  // namespace korvante
