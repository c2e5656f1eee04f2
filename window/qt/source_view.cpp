// The source view: the model's lines as blocks, its colours through a highlighter.
#include "window/qt/source_view.h"

#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QEvent>
#include <algorithm>
#include <array>

#include "platform/qt/fixed_font.h"
#include "platform/qt/readable_colour.h"

namespace korvante {

namespace {

QString Latin1(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Statement numbers blue, references red, applied labels green.
QColor ReferenceColour(Colour colour) {
  switch (colour) {
    case Colour::Blue:
      return QColor(0, 0, 255);
    case Colour::Red:
      return QColor(255, 0, 0);
    case Colour::Green:
      return QColor(0, 128, 0);
    case Colour::Default:
      break;
  }
  return {};
}

}  // namespace

// Formats each block in the colours the model holds for its line, in tones that read well
// on the view's background.
class ColourHighlighter : public QSyntaxHighlighter {
 public:
  ColourHighlighter(const RichText& text, QTextDocument* document)
      : QSyntaxHighlighter(document), text_(text) {}

  // The tones for background; the document is formatted again when they change.
  void FollowBackground(const QColor& background) {
    bool changed = false;
    for (Colour colour : {Colour::Blue, Colour::Red, Colour::Green}) {
      QColor& tone = tones_[static_cast<std::size_t>(colour)];
      const QColor wanted = ReadableOn(ReferenceColour(colour), background);
      changed = changed || tone != wanted;
      tone = wanted;
    }
    if (changed) rehighlight();
  }

 protected:
  void highlightBlock(const QString& blockText) override {
    int line = currentBlock().blockNumber();
    if (line >= text_.LineCount()) return;  // the empty block after the last line break
    const std::string colours = text_.LineColours(line);
    int length = std::min(static_cast<int>(colours.size()), static_cast<int>(blockText.size()));
    for (int start = 0; start < length;) {
      int end = start + 1;
      while (end < length && colours[end] == colours[start]) ++end;
      auto colour = static_cast<Colour>(colours[start]);
      if (colour != Colour::Default) setFormat(start, end - start, tones_[static_cast<std::size_t>(colour)]);
      start = end;
    }
  }

 private:
  const RichText& text_;
  std::array<QColor, 4> tones_;  // by Colour
};

SourceView::SourceView(RichText& text, ViewPlace& place, QWidget* parent)
    : QPlainTextEdit(parent), text_(text), place_(place), highlighter_(new ColourHighlighter(text, document())) {
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setUndoRedoEnabled(false);
  setLineWrapMode(NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFont(FixedFont(12));
  highlighter_->FollowBackground(palette().color(QPalette::Base));
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (!following_) place_.firstVisibleLine = value;
  });
  text_.SetObserver([this](const TextChange& change) { Follow(change); });
  ReloadAll();
  FollowPlace();
}

SourceView::~SourceView() { text_.SetObserver(nullptr); }

void SourceView::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) highlighter_->FollowBackground(palette().color(QPalette::Base));
}

int SourceView::ViewPosition(Position sourcePosition) const {
  int line = text_.LineOfPosition(sourcePosition);
  QTextBlock block = document()->findBlockByNumber(line);
  if (!block.isValid()) return document()->characterCount() - 1;
  // A position inside a line break stands at the end of its line.
  auto column = static_cast<int>(std::min<Position>(sourcePosition - text_.LineStart(line), block.length() - 1));
  return block.position() + column;
}

void SourceView::Follow(const TextChange& change) {
  following_ = true;
  if (change.wholeText) {
    ReloadAll();
  } else {
    // One edit block: the document lays out and highlights the changes once.
    QTextCursor batch(document());
    batch.beginEditBlock();
    for (int line : change.lines) RefreshLine(line);
    batch.endEditBlock();
  }
  // Reloading scrolls to the top; the place's first visible line holds still.
  if (change.wholeText) verticalScrollBar()->setValue(place_.firstVisibleLine);
  following_ = false;
}

void SourceView::FollowPlace() {
  following_ = true;
  if (place_.caretMoved) {
    QTextCursor caret = textCursor();
    caret.setPosition(ViewPosition(place_.caret));
    setTextCursor(caret);
  }
  if (place_.scrolled) verticalScrollBar()->setValue(place_.firstVisibleLine);
  place_.caretMoved = place_.scrolled = false;
  following_ = false;
}

void SourceView::ReloadAll() {
  // Each line followed by a line break, as in the model, so the caret can stand after
  // the last one.
  QString all;
  for (int line = 0; line < text_.LineCount(); ++line) {
    all += Latin1(text_.Line(line));
    all += QChar('\n');
  }
  setPlainText(all);
}

void SourceView::RefreshLine(int line) {
  QTextBlock block = document()->findBlockByNumber(line);
  if (!block.isValid() || line >= text_.LineCount()) return;
  QString wanted = Latin1(text_.Line(line));
  if (block.text() == wanted) {
    highlighter_->rehighlightBlock(block);
    return;
  }
  // Changing the block's text has the highlighter format it anew.
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(wanted);
}

}  // namespace korvante
