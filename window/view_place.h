// ViewPlace: where the source view stands, the caret and the first visible line. The
// window's commands set them; the view carries out what they ask at its next mirror and
// reports the user's own scrolling back.
#pragma once

#include "model/rich_text.h"

namespace korvante {

struct ViewPlace {
  Position caret = 0;  // an empty selection at this position of SourceText
  int firstVisibleLine = 0;
  // Requests the view has not carried out yet.
  bool caretMoved = false;
  bool scrolled = false;

  void SetCaret(Position pos) {
    caret = pos;
    caretMoved = true;
  }
  // Scrolls so that line becomes the second visible line; the view clamps it.
  void ScrollToSecondVisibleLine(int line) {
    firstVisibleLine = line > 0 ? line - 1 : 0;
    scrolled = true;
  }
  // A new text is shown from its start.
  void Reset() {
    SetCaret(0);
    firstVisibleLine = 0;
    scrolled = true;
  }
};

}  // namespace korvante
