// The threshold dialog.
#include "settings/qt/threshold_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>

#include "settings/qt/up_down.h"
#include "settings/threshold.h"
#include "workspace/workspace.h"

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

ThresholdDialog::ThresholdDialog(QWidget* owner, Workspace& ws)
    : QDialog(owner),
      ws_(ws),
      memo1_(new QPlainTextEdit(this)),
      edit1_(new QLineEdit(this)),
      upDown1_(new UpDown(edit1_, kDialogThresholdMin, kDialogThresholdMax, this)),
      bitBtn1_(new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this)),
      label1_(new QLabel("Current threshold :", this)) {
  setObjectName("ThresholdDialog");
  setWindowTitle("Alter line length warning threshold");
  setFixedSize(366, 189);

  memo1_->setObjectName("Memo1");
  memo1_->setReadOnly(true);
  QPalette blueText = memo1_->palette();
  blueText.setColor(QPalette::Text, Qt::blue);
  memo1_->setPalette(blueText);
  // Seven lines as written, each on a line of its own, without scrolling.
  memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo1_->setGeometry(4, 4, 358, 122);
  memo1_->setFont(FittingFont(*memo1_, PixelFont("MS Sans Serif", 13), QString(kExplanation).split('\n')));
  memo1_->setPlainText(kExplanation);

  // The label is as wide as its text in the font at hand; the edit box follows it.
  label1_->setObjectName("Label1");
  label1_->setFont(PixelFont("MS Sans Serif", 13, true));
  label1_->setGeometry(8, 134, label1_->sizeHint().width(), 16);

  QFont fixed = PixelFont("Fixedsys", 12);
  fixed.setStyleHint(QFont::TypeWriter);
  edit1_->setObjectName("Edit1");
  edit1_->setFont(fixed);
  edit1_->setGeometry(label1_->geometry().right() + 8, 130, 49, 24);
  edit1_->setText(QString::number(ws.lineLengthThreshold));

  upDown1_->setObjectName("UpDown1");
  upDown1_->setGeometry(edit1_->geometry().right() + 1, 130, 17, 24);
  upDown1_->SetPosition(ws.lineLengthThreshold);

  bitBtn1_->setObjectName("BitBtn1");
  bitBtn1_->setDefault(true);
  bitBtn1_->setGeometry(283, 158, 75, 25);
  connect(bitBtn1_, &QPushButton::clicked, this, &ThresholdDialog::BitBtn1Click);

  setTabOrder(memo1_, edit1_);
  setTabOrder(edit1_, bitBtn1_);
  CentreOnScreen(this, owner);
}

void ThresholdDialog::BitBtn1Click() {
  ws_.lineLengthThreshold = ThresholdFromDialogText(edit1_->text().toLatin1().toStdString());
  accept();
}

void FileThresholdClick(QWidget* owner, Workspace& ws) {
  ThresholdDialog dialog(owner, ws);
  dialog.exec();
}

}  // namespace korvante
