// The threshold dialog.
#include "settings/qt/threshold_dialog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>

#include "platform/qt/readable_colour.h"
#include "settings/qt/up_down.h"
#include "settings/threshold.h"

namespace korvante {

namespace {

// Seven lines; the first five end in a blank.
constexpr const char* kExplanation =
    "A warning message is triggered if conversion of a referback \n"
    "to a label causes the length of a Natural statement to \n"
    "exceed the line length warning threshold. It is a good idea to \n"
    "keep source statement length within reasonable bounds, \n"
    "otherwise information can be lost when transferring the code \n"
    "back to the Natural platform.\n"
    "You can alter the current threshold value here.";

QFont PixelFont(const char* family, int pixels, bool bold = false) {
  QFont font(family);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// The largest size, up to the design's pixels, at which every line of lines stands on
// one line of memo and all of them show at once, in whatever family the machine gives
// for the design's font. The box itself keeps its place and size.
QFont FittingFont(const QPlainTextEdit& memo, const QFont& design, const QStringList& lines) {
  const int frame = 2 * memo.frameWidth();
  const int margin = 2 * static_cast<int>(memo.document()->documentMargin());
  const int width = memo.width() - frame - margin - memo.cursorWidth();
  const int height = memo.height() - frame - margin;
  QFont font = design;
  for (int pixels = design.pixelSize(); pixels > 6; --pixels) {
    font.setPixelSize(pixels);
    QFontMetrics metrics(font);
    bool fits = metrics.height() * lines.size() <= height;
    for (const QString& line : lines) fits = fits && metrics.horizontalAdvance(line) <= width;
    if (fits) break;
  }
  return font;
}

void CentreOnScreen(QWidget* dialog, QWidget* owner) {
  QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = dialog->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  dialog->move(frame.topLeft());
}

}  // namespace

ThresholdDialog::ThresholdDialog(QWidget* owner, int& threshold)
    : QDialog(owner),
      threshold_(threshold),
      explanation_(new QPlainTextEdit(this)),
      thresholdEdit_(new QLineEdit(this)),
      thresholdArrows_(new UpDown(thresholdEdit_, kDialogThresholdMin, kDialogThresholdMax, this)),
      okButton_(new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this)),
      thresholdLabel_(new QLabel("Current threshold :", this)) {
  setObjectName("ThresholdDialog");
  setWindowTitle("Alter line length warning threshold");
  setFixedSize(366, 189);

  explanation_->setObjectName("explanation");
  explanation_->setReadOnly(true);
  ShowExplanationInBlue();
  // Seven lines as written, each on a line of its own, without scrolling.
  explanation_->setLineWrapMode(QPlainTextEdit::NoWrap);
  explanation_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  explanation_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  explanation_->setGeometry(4, 4, 358, 122);
  explanation_->setFont(FittingFont(*explanation_, PixelFont("MS Sans Serif", 13), QString(kExplanation).split('\n')));
  explanation_->setPlainText(kExplanation);

  // The label is as wide as its text in the font at hand; the edit box follows it.
  thresholdLabel_->setObjectName("thresholdLabel");
  thresholdLabel_->setFont(PixelFont("MS Sans Serif", 13, true));
  thresholdLabel_->setGeometry(8, 134, thresholdLabel_->sizeHint().width(), 16);

  QFont fixed = PixelFont("Fixedsys", 12);
  fixed.setStyleHint(QFont::TypeWriter);
  thresholdEdit_->setObjectName("thresholdEdit");
  thresholdEdit_->setFont(fixed);
  thresholdEdit_->setGeometry(thresholdLabel_->geometry().right() + 8, 130, 49, 24);
  thresholdEdit_->setText(QString::number(threshold));
  // The dialog opens for a new value: what the user types replaces the old one.
  thresholdEdit_->selectAll();
  thresholdEdit_->setFocus();

  thresholdArrows_->setObjectName("thresholdArrows");
  thresholdArrows_->setGeometry(thresholdEdit_->geometry().right() + 1, 130, 17, 24);
  thresholdArrows_->SetPosition(threshold);

  okButton_->setObjectName("okButton");
  okButton_->setDefault(true);
  okButton_->setGeometry(283, 158, 75, 25);
  connect(okButton_, &QPushButton::clicked, this, &ThresholdDialog::OkButtonClick);

  setTabOrder(explanation_, thresholdEdit_);
  setTabOrder(thresholdEdit_, okButton_);
  CentreOnScreen(this, owner);
}

void ThresholdDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) ShowExplanationInBlue();
}

void ThresholdDialog::ShowExplanationInBlue() {
  QPalette blueText = explanation_->palette();
  blueText.setColor(QPalette::Text, ReadableOn(Qt::blue, palette().color(QPalette::Base)));
  explanation_->setPalette(blueText);
}

void ThresholdDialog::OkButtonClick() {
  threshold_ = ThresholdFromDialogText(thresholdEdit_->text().toLatin1().toStdString());
  accept();
}

void FileThresholdClick(QWidget* owner, int& threshold) {
  ThresholdDialog dialog(owner, threshold);
  dialog.exec();
}

}  // namespace korvante
