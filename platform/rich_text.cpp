// RichText: lines with colours and a Fenwick index of line lengths.
#include "platform/rich_text.h"

#include <algorithm>
#include <algorithm>
#include <cassert>

#include "platform/text.h"

namespace korvante {

namespace {
constexpr int kBreak = static_cast<int>(RichText::kLineBreak.size());
}

void RichText::SetLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  colours_.assign(lines_.size(), {});
  for (std::size_t i = 0; i < lines_.size(); ++i)
    colours_[i].assign(lines_[i].size(), static_cast<char>(Colour::Default));
  // The index must match lines_ before Changed runs, since the observer may ask for positions at
  // once.
  RebuildIndex();
  caret_ = 0;
  firstVisibleLine_ = 0;
  pending_.wholeText = true;
  pending_.caretMoved = pending_.scrolled = true;
  Changed();
}

// Entry i of the tree sums the i & -i lines that end with line i - 1. An entry is complete when
// the loop reaches it and is then added to its parent, so one pass builds the tree without a
// logarithmic update per line.
void RichText::RebuildIndex() {
  int n = LineCount();
  tree_.assign(n + 1, 0);
  for (int i = 1; i <= n; ++i) {
    tree_[i] += static_cast<int>(lines_[i - 1].size()) + kBreak;
    int parent = i + (i & -i);
    if (parent <= n) tree_[parent] += tree_[i];
  }
}

void RichText::AddToIndex(int line, int delta) {
  for (int i = line + 1; i < static_cast<int>(tree_.size()); i += i & -i) tree_[i] += delta;
}

std::string RichText::Text() const {
  std::string text;
  text.reserve(static_cast<std::size_t>(Length()));
  for (const auto& line : lines_) {
    text += line;
    text += kLineBreak;
  }
  return text;
}

int RichText::Length() const { return LineStart(LineCount()); }

int RichText::LineStart(int line) const {
  if (line > LineCount()) line = LineCount();
  int sum = 0;
  for (int i = line; i > 0; i -= i & -i) sum += tree_[i];
  return sum;
}

int RichText::LineOfPosition(int pos) const {
  // The number of whole lines (with their breaks) that end at or before pos.
  int line = 0;
  int step = 1;
  while (step * 2 < static_cast<int>(tree_.size())) step *= 2;
  for (; step > 0; step /= 2) {
    int next = line + step;
    if (next < static_cast<int>(tree_.size()) && tree_[next] <= pos) {
      line = next;
      pos -= tree_[next];
    }
  }
  return line;
}

char RichText::At(int pos) const {
  int line = LineOfPosition(pos);
  if (line >= LineCount()) return '\0';
  int column = pos - LineStart(line);
  int length = static_cast<int>(lines_[line].size());
  if (column < length) return lines_[line][column];
  // Past the characters, an offset of 0 is the CR and 1 the LF.
  return kLineBreak[column - length];
}

void RichText::Replace(int pos, int length, std::string_view text) {
  int line = LineOfPosition(pos);
  assert(line < LineCount());
  std::size_t column = static_cast<std::size_t>(pos - LineStart(line));
  std::string& chars = lines_[line];
  std::string& colours = colours_[line];
  // The replaced range may not reach into the line's break, so an edit never joins two lines.
  assert(column + length <= chars.size());

  char colour = static_cast<char>(Colour::Default);
  if (length > 0)
    colour = colours[column];
  else if (column > 0)
    colour = colours[column - 1];

  // Without a break no line changes its number, so adjusting the index by the difference in length
  // is enough.
  if (text.find(kLineBreak) == std::string_view::npos) {
    chars.replace(column, length, text);
    colours.replace(column, length, text.size(), colour);
    AddToIndex(line, static_cast<int>(text.size()) - length);
    MarkLine(line);
    Changed();
    return;
  }

  // The line splits: its head and the first piece stay, each further piece starts a
  // new line, and the line's tail follows the last piece.
  std::string tail = chars.substr(column + length);
  // Both tails are copied before the erasures below cut them off.
  std::string tailColours = colours.substr(column + length);
  chars.erase(column);
  colours.erase(column);
  std::vector<std::string> newLines;
  std::size_t start = 0;
  for (;;) {
    auto found = text.find(kLineBreak, start);
    std::string_view piece = text.substr(start, found == std::string_view::npos
                                                    ? std::string_view::npos
                                                    : found - start);
    if (start == 0) {
      chars += piece;
      colours.append(piece.size(), colour);
    } else {
      newLines.emplace_back(piece);
    }
    if (found == std::string_view::npos) break;
    start = found + kBreak;
  }
  std::vector<std::string> newColours;
  for (const auto& piece : newLines) newColours.emplace_back(piece.size(), colour);
  // A break was found, so newLines holds at least one piece. Inserting "x", CR LF, "y" at column 2
  // of "abcd" leaves "abx" and makes "ycd"; a text that ends in a break has an empty last piece,
  // and the tail alone forms the new line.
  newLines.back() += tail;
  newColours.back() += tailColours;
  lines_.insert(lines_.begin() + line + 1, std::make_move_iterator(newLines.begin()),
                std::make_move_iterator(newLines.end()));
  colours_.insert(colours_.begin() + line + 1, std::make_move_iterator(newColours.begin()),
                  std::make_move_iterator(newColours.end()));
  // The lines below have moved to new numbers, which AddToIndex cannot express, so a split costs a
  // full rebuild.
  RebuildIndex();
  pending_.wholeText = true;
  Changed();
}

Colour RichText::ColourAt(int pos) const {
  int line = LineOfPosition(pos);
  if (line >= LineCount()) return Colour::Default;
  std::size_t column = static_cast<std::size_t>(pos - LineStart(line));
  if (column >= colours_[line].size()) return Colour::Default;
  return static_cast<Colour>(colours_[line][column]);
}

void RichText::SetColour(int pos, int length, Colour colour) {
  int line = LineOfPosition(pos);
  if (line >= LineCount()) return;
  std::size_t column = static_cast<std::size_t>(pos - LineStart(line));
  std::string& colours = colours_[line];
  // The end is cut at the line's last character, as breaks hold no colour; a position on the break
  // itself gives column >= end and fills nothing.
  std::size_t end = std::min(column + static_cast<std::size_t>(length), colours.size());
  if (column < end) std::fill(colours.begin() + column, colours.begin() + end, static_cast<char>(colour));
  MarkLine(line);
  Changed();
}

void RichText::SetCaret(int pos) {
  caret_ = pos;
  pending_.caretMoved = true;
  Changed();
}

void RichText::ScrollToSecondVisibleLine(int line) {
  firstVisibleLine_ = line > 0 ? line - 1 : 0;
  pending_.scrolled = true;
  Changed();
}

void RichText::EndUpdate() {
  assert(updateDepth_ > 0);
  --updateDepth_;
  // Only the outermost EndUpdate brings the depth to 0 and lets the report through.
  Changed();
}

void RichText::MarkLine(int line) {
  if (pending_.wholeText) return;
  // This drops only repeats in a row; Changed sorts the list and removes the others.
  if (pending_.lines.empty() || pending_.lines.back() != line) pending_.lines.push_back(line);
}

void RichText::Changed() {
  if (updateDepth_ > 0) return;
  TextChange change = std::move(pending_);
  // The record is emptied before the observer runs, so a change the observer makes starts a fresh
  // one.
  pending_ = {};
  if (change.wholeText) change.lines.clear();
  std::sort(change.lines.begin(), change.lines.end());
  change.lines.erase(std::unique(change.lines.begin(), change.lines.end()), change.lines.end());
  if (observer_ && (change.wholeText || !change.lines.empty() || change.caretMoved ||
                    change.scrolled))
    observer_(change);
}

}  // namespace korvante
