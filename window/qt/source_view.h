// SourceView: the read-only view of the source, mirroring a RichText. It shows each line's
// bytes as Latin-1 (one character per byte) in the colours the model holds, and stands
// where its ViewPlace asks. Its colours keep their hues on any palette and read well on
// its background. The model tells it what changed, so an edit refreshes only the lines
// it touched.
#pragma once

#include <QPlainTextEdit>

#include "model/rich_text.h"
#include "window/view_place.h"

namespace korvante {

class ColourHighlighter;

class SourceView : public QPlainTextEdit {
  Q_OBJECT

 public:
  // The view observes text for as long as it lives, and reports the user's scrolling to
  // place.
  SourceView(RichText& text, ViewPlace& place, QWidget* parent = nullptr);
  ~SourceView() override;

  // Carries out the caret and scroll requests of the place.
  void FollowPlace();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // The view's character position of a position in SourceText (where a line break
  // counts two).
  int ViewPosition(Position sourcePosition) const;
  void Follow(const TextChange& change);
  void ReloadAll();
  void RefreshLine(int line);

  RichText& text_;
  ViewPlace& place_;
  ColourHighlighter* highlighter_;
  bool following_ = false;  // the view is catching up with the model, not the user
};

}  // namespace korvante
