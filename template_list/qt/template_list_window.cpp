// The template list dialog.
#include "template_list/qt/template_list_window.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "platform/qt/fixed_font.h"
#include "platform/qt/screen_room.h"

namespace korvante {

namespace {

// The model's text has CR LF line ends and one byte per character; the text box shows
// line breaks and Latin-1, which maps each byte to one character and back.
QString TextForEdit(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()))
      .replace("\r\n", "\n");
}

std::string TextFromEdit(const QPlainTextEdit& edit) {
  // The raw text, since the plain one turns a no-break space (byte 0xA0) into a blank.
  QString text = edit.document()->toRawText().replace(QChar::ParagraphSeparator, '\n');
  return text.replace("\n", "\r\n").toLatin1().toStdString();
}

void Mirror(QPushButton* button, const ControlState& state) {
  button->setEnabled(state.enabled);
  button->setVisible(state.visible);
}

QPushButton* CreateButton(const char* name, const ControlState& state, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(state.caption), parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  button->setMinimumSize(75, 25);
  return button;
}

// How many lines of templates the dialog shows when it opens, where the screen has room.
constexpr int kLinesShown = 25;

// The height the text box needs to show lines whole, a scroll bar for long lines included.
int TextHeight(const QPlainTextEdit& edit, int lines) {
  // A line takes the font's height, and its leading where that is not negative.
  const QFontMetrics metrics = edit.fontMetrics();
  const int pitch = std::max(metrics.height(), metrics.lineSpacing());
  return lines * pitch + 2 * static_cast<int>(edit.document()->documentMargin()) + 2 * edit.frameWidth() +
         edit.horizontalScrollBar()->sizeHint().height();
}

}  // namespace

TemplateListWindow::TemplateListWindow(QWidget* owner, TemplateListDialog& model, Dialogs& dialogs)
    : QDialog(owner),
      model_(model),
      dialogs_(dialogs),
      templateEdit_(new QPlainTextEdit(this)),
      okButton_(CreateButton("OkButton", model.okButton, this)),
      saveButton_(CreateButton("SaveButton", model.saveButton, this)),
      saveAsButton_(CreateButton("SaveAsButton", model.saveAsButton, this)) {
  setObjectName("TemplateListWindow");
  setWindowTitle("Template List");
  setSizeGripEnabled(true);

  templateEdit_->setObjectName("templateEdit");
  templateEdit_->setFont(FixedFont(13));
  templateEdit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  templateEdit_->setTabChangesFocus(true);
  // The faulty line a check selects stays marked while a button has the focus.
  QPalette palette = templateEdit_->palette();
  for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
    palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
  templateEdit_->setPalette(palette);
  templateEdit_->installEventFilter(this);

  connect(templateEdit_, &QPlainTextEdit::textChanged, this, &TemplateListWindow::TemplateTextChange);
  connect(okButton_, &QPushButton::clicked, this, &TemplateListWindow::OkButtonClick);
  connect(saveButton_, &QPushButton::clicked, this, &TemplateListWindow::SaveButtonClick);
  connect(saveAsButton_, &QPushButton::clicked, this, &TemplateListWindow::SaveAsButtonClick);

  // The faulty line is selected before the "ERROR" box comes up over it.
  model_.onFaultFound = [this] { SelectFaultyLine(); };

  setTabOrder(templateEdit_, okButton_);
  setTabOrder(okButton_, saveButton_);
  setTabOrder(saveButton_, saveAsButton_);
  MirrorButtons();
  ArrangeControls(owner);
  // Not moved by hand, QDialog centres itself on its owner's window when shown, on the screen.
}

void TemplateListWindow::ArrangeControls(QWidget* owner) {
  // The text takes the room; Save and Save As stand at the bottom left, OK at the bottom right.
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(7, 0, 7, 0);
  buttons->setSpacing(8);
  buttons->addWidget(saveButton_);
  buttons->addWidget(saveAsButton_);
  buttons->addStretch(1);
  buttons->addWidget(okButton_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 0, 1, 9);
  layout->setSpacing(12);
  layout->addWidget(templateEdit_, 1);
  layout->addLayout(buttons);
  const QMargins margins = layout->contentsMargins();
  const int buttonHeight = std::max(okButton_->sizeHint().height(), okButton_->minimumHeight());
  const int height = margins.top() + TextHeight(*templateEdit_, kLinesShown) + layout->spacing() + buttonHeight +
                     margins.bottom();
  resize(QSize(408, height).boundedTo(ScreenRoom(owner)));
}

TemplateListWindow::~TemplateListWindow() { model_.onFaultFound = nullptr; }

void TemplateListWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // the window system showing it again
  Run([this] {
    model_.FormActivate();
    ShowModelText();
  });
}

bool TemplateListWindow::eventFilter(QObject* watched, QEvent* event) {
  // Shift+Enter would break the line on screen only; the lines are the text's own.
  if (watched == templateEdit_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::InsertLineSeparator)) {
    templateEdit_->textCursor().insertBlock();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TemplateListWindow::done(int result) {
  if (model_.FormClose()) QDialog::done(result);
}

void TemplateListWindow::TemplateTextChange() {
  if (showingModelText_) return;  // the model already holds that text
  Run([this] { model_.TemplateTextChange(TextFromEdit(*templateEdit_)); });
}

void TemplateListWindow::OkButtonClick() {
  RunChecked([this] {
    if (model_.OkButtonClick()) accept();
  });
}

void TemplateListWindow::SaveButtonClick() {
  RunChecked([this] { model_.SaveButtonClick(); });
}

void TemplateListWindow::SaveAsButtonClick() {
  RunChecked([this] { model_.SaveAsButtonClick(); });
}

void TemplateListWindow::Run(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& error) {
    dialogs_.ShowError(error.what());
  }
  MirrorButtons();
}

void TemplateListWindow::RunChecked(const std::function<void()>& command) {
  Run([&] {
    command();
    // After the box, the user types the fix at once.
    if (!model_.templatesChecked()) templateEdit_->setFocus();
  });
}

void TemplateListWindow::SelectFaultyLine() {
  const auto& selection = model_.selection();
  QTextBlock block = templateEdit_->document()->findBlockByNumber(selection.line);
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  cursor.setPosition(block.position() + selection.length, QTextCursor::KeepAnchor);
  templateEdit_->setTextCursor(cursor);
  templateEdit_->ensureCursorVisible();
}

void TemplateListWindow::ShowModelText() {
  showingModelText_ = true;
  templateEdit_->setPlainText(TextForEdit(model_.templateText()));
  showingModelText_ = false;
}

void TemplateListWindow::MirrorButtons() {
  Mirror(okButton_, model_.okButton);
  Mirror(saveButton_, model_.saveButton);
  Mirror(saveAsButton_, model_.saveAsButton);
}

TemplateDialogRunner QtTemplateDialogRunner(QWidget* owner, Dialogs& dialogs) {
  return [owner, &dialogs](TemplateListDialog& model) {
    TemplateListWindow dialog(owner, model, dialogs);
    dialog.exec();
  };
}

}  // namespace korvante
