// RichText: the model behind the source view. It holds SourceText as lines, each
// followed by a CR LF line break, with a colour per character. Positions count from 0
// and a line break counts as two characters, so the line index of a position is the
// number of line breaks before it. Lines are kept with a Fenwick tree of their lengths:
// position to line and back cost log(lines), an edit inside a line costs that line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvante {

enum class Colour : std::uint8_t { Default, Blue, Red, Green };

// What changed during one update: the lines whose text or colours changed (ascending,
// each once), or the whole text when lines were added or removed.
struct TextChange {
  bool wholeText = false;
  std::vector<int> lines;
  bool caretMoved = false;
  bool scrolled = false;
};

class RichText {
 public:
  static constexpr std::string_view kLineBreak = "\r\n";

  // Replaces the whole text: each line followed by CR LF, every character uncoloured.
  void SetLines(std::vector<std::string> lines);
  void Clear() { SetLines({}); }

  std::string Text() const;
  int Length() const;
  // The lines of the text; the empty remainder after the last line break is no line.
  int LineCount() const { return static_cast<int>(lines_.size()); }
  const std::string& Line(int line) const { return lines_[line]; }
  int LineStart(int line) const;
  // The number of line breaks before pos (pos may be Length()).
  int LineOfPosition(int pos) const;
  // The character at pos: a line's character, or CR and LF of its line break.
  char At(int pos) const;

  // Replaces length characters at pos, inside one line, by text. Every CR LF in text
  // splits the line there. The new characters take the colour of the first replaced
  // character, or, when nothing is replaced, of the character before pos in its line.
  void Replace(int pos, int length, std::string_view text);
  Colour ColourAt(int pos) const;
  // Colours length characters from pos, inside one line.
  void SetColour(int pos, int length, Colour colour);
  const std::string& LineColours(int line) const { return colours_[line]; }

  // The caret: an empty selection at a position.
  void SetCaret(int pos);
  int Caret() const { return caret_; }

  // Scrolls so that line becomes the second visible line; the view clamps it.
  void ScrollToSecondVisibleLine(int line);
  int FirstVisibleLine() const { return firstVisibleLine_; }
  // The view reports the user's own scrolling here, without a notification.
  void SetFirstVisibleLine(int line) { firstVisibleLine_ = line; }

  // Between BeginUpdate and the matching EndUpdate changes are gathered and reported
  // once; outside an update each change is reported at once.
  void BeginUpdate() { ++updateDepth_; }
  void EndUpdate();
  void SetObserver(std::function<void(const TextChange&)> observer) {
    observer_ = std::move(observer);
  }

 private:
  void RebuildIndex();
  void AddToIndex(int line, int delta);
  void MarkLine(int line);
  void Changed();

  std::vector<std::string> lines_;
  std::vector<std::string> colours_;  // one Colour byte per character of each line
  std::vector<int> tree_;             // Fenwick tree of line lengths plus their breaks
  int caret_ = 0;
  int firstVisibleLine_ = 0;
  int updateDepth_ = 0;
  TextChange pending_;
  std::function<void(const TextChange&)> observer_;
};

}  // namespace korvante
