// RichText: lines with colours, their histories, and a Fenwick index of line lengths.
#include "model/rich_text.h"

#include <algorithm>
#include <cassert>

#include "model/fenwick_tree.h"

namespace korvante {

namespace {

constexpr Position kBreak = static_cast<Position>(RichText::kLineBreak.size());
constexpr char kDefault = static_cast<char>(Colour::Default);
// A line this long is held in pieces of kPieceSize once edited; moving the rest of a
// shorter line costs less, however many edits land on it.
constexpr std::size_t kPieceSize = 1024;
constexpr std::size_t kShortestPiecedLine = 2 * kPieceSize;

// Gives s room for size characters. A string that must grow gets exactly that room: most
// lines are edited once or twice, and growing in place would double each edited line.
void GrowExactly(std::string& s, std::size_t size) {
  if (size <= s.capacity()) return;
  std::string grown;
  grown.reserve(size);
  grown.assign(s);
  s.swap(grown);
}

}  // namespace

ColourBytes::ColourBytes(std::string_view bytes) {
  if (bytes.empty()) return;
  bytes_ = std::make_unique_for_overwrite<char[]>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), bytes_.get());
}

std::string ColourBytes::Bytes(std::size_t length) const {
  return bytes_ ? std::string(bytes_.get(), length) : std::string(length, kDefault);
}

void ColourBytes::Fill(std::size_t length, std::size_t begin, std::size_t end, Colour colour) {
  if (begin >= end || (!bytes_ && colour == Colour::Default)) return;
  if (!bytes_) {
    bytes_ = std::make_unique_for_overwrite<char[]>(length);
    std::fill_n(bytes_.get(), length, kDefault);
  }
  std::fill(bytes_.get() + begin, bytes_.get() + end, static_cast<char>(colour));
}

// A line that does not grow keeps its colours' room; one that grows gets exactly the room
// of its new length, as its text does.
void ColourBytes::Replace(std::size_t length, std::size_t column, std::size_t count, std::size_t inserted,
                          Colour colour) {
  if (!bytes_ && colour == Colour::Default) return;
  const std::size_t tail = length - column - count;
  if (bytes_ && inserted <= count) {
    char* at = std::fill_n(bytes_.get() + column, inserted, static_cast<char>(colour));
    std::copy_n(bytes_.get() + column + count, tail, at);
    return;
  }
  auto grown = std::make_unique_for_overwrite<char[]>(length - count + inserted);
  auto keep = [&](std::size_t from, std::size_t n, char* out) {
    return bytes_ ? std::copy_n(bytes_.get() + from, n, out) : std::fill_n(out, n, kDefault);
  };
  char* out = keep(0, column, grown.get());
  out = std::fill_n(out, inserted, static_cast<char>(colour));
  keep(column + count, tail, out);
  bytes_ = std::move(grown);
}

void LineHistory::Add(Position column, Position removed, std::string_view inserted) {
  if (!later_) later_ = std::make_unique<Later>();
  auto& blocks = later_->blocks;
  if (blocks.empty() || blocks.back().size() == blocks.back().capacity()) {
    const std::size_t size = blocks.empty() ? 4 : std::min(2 * blocks.back().capacity(), kLargestBlock);
    blocks.emplace_back().reserve(size);
  }
  blocks.back().push_back(Made(column, removed, inserted));
  ++later_->count;
  inserted_ += inserted;
}

void RichText::SetLines(std::vector<std::string> lines) {
  std::vector<TextLine> textLines(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) textLines[i].text = std::move(lines[i]);
  std::vector<std::string>().swap(lines);  // nothing is left in it but its room
  SetTextLines(std::move(textLines));
}

void RichText::SetTextLines(std::vector<TextLine> lines) {
  pieces_.clear();
  lines_ = std::move(lines);
  RebuildIndex();
  pending_.wholeText = true;
  Changed();
}

std::vector<TextLine> RichText::TakeTextLines() {
  JoinAllPieces();
  std::vector<TextLine> lines = std::move(lines_);
  lines_.clear();
  RebuildIndex();
  return lines;
}

std::size_t RichText::MemoryBytes() const {
  std::size_t bytes = lines_.capacity() * sizeof(TextLine) + tree_.capacity() * sizeof(Position);
  for (const TextLine& line : lines_) {
    bytes += line.text.capacity() + (line.colours.Empty() ? 0 : line.text.size());
    if (!line.history) continue;
    bytes += sizeof(LineHistory) + line.history->Base().capacity() +
             line.history->Count() * sizeof(LineHistory::Edit) + line.history->InsertedTexts().capacity();
  }
  for (const auto& [index, pieced] : pieces_) {
    bytes += pieced.lengths.capacity() * sizeof(Position);
    for (const std::string& piece : pieced.texts) bytes += sizeof piece + piece.capacity();
    for (const std::string& piece : pieced.colours) bytes += sizeof piece + piece.capacity();
  }
  return bytes;
}

void RichText::RebuildIndex() {
  const int n = LineCount();
  tree_.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) tree_[i] = LineLength(i) + kBreak;
  FenwickTree<Position>(tree_).Build();
}

void RichText::AddToIndex(int line, Position delta) {
  FenwickTree<Position>(tree_).Add(static_cast<std::size_t>(line), delta);
}

std::string RichText::Text() const {
  JoinAllPieces();
  std::string text;
  text.reserve(static_cast<std::size_t>(Length()));
  for (const auto& line : lines_) {
    text += line.text;
    text += kLineBreak;
  }
  return text;
}

Position RichText::LineLength(int line) const {
  if (lines_[line].pieced) return pieces_.find(line)->second.length;
  return static_cast<Position>(lines_[line].text.size());
}

RichText::PieceAt RichText::Locate(const PiecedLine& line, std::size_t column) {
  FenwickTree<const Position> lengths(line.lengths);
  // Past the pieces that end at or before column; the end of the line is in the last.
  const std::size_t piece = std::min(lengths.CountUpTo(static_cast<Position>(column)), line.texts.size() - 1);
  return {piece, column - static_cast<std::size_t>(lengths.PrefixSum(piece))};
}

char RichText::CharInLine(int line, std::size_t column) const {
  if (!lines_[line].pieced) return lines_[line].text[column];
  const PiecedLine& pieced = pieces_.find(line)->second;
  const PieceAt at = Locate(pieced, column);
  return pieced.texts[at.piece][at.offset];
}

char RichText::ColourInLine(int line, std::size_t column) const {
  if (!lines_[line].pieced) return static_cast<char>(lines_[line].colours.At(column));
  const PiecedLine& pieced = pieces_.find(line)->second;
  if (pieced.colours.empty()) return kDefault;
  const PieceAt at = Locate(pieced, column);
  return pieced.colours[at.piece][at.offset];
}

std::string RichText::LinePart(int line, Position column, Position length) const {
  const Position end = std::min(column + length, LineLength(line));
  if (column >= end) return {};
  const auto from = static_cast<std::size_t>(column);
  const auto count = static_cast<std::size_t>(end - column);
  if (!lines_[line].pieced) return lines_[line].text.substr(from, count);
  const PiecedLine& pieced = pieces_.find(line)->second;
  std::string part;
  for (PieceAt at = Locate(pieced, from); part.size() < count; ++at.piece, at.offset = 0)
    part.append(pieced.texts[at.piece], at.offset, count - part.size());
  return part;
}

Position RichText::Length() const { return LineStart(LineCount()); }

Position RichText::LineStart(int line) const {
  if (line > LineCount()) line = LineCount();
  return FenwickTree<const Position>(tree_).PrefixSum(static_cast<std::size_t>(line));
}

int RichText::LineOfPosition(Position pos) const {
  // The number of whole lines (with their breaks) that end at or before pos.
  return static_cast<int>(FenwickTree<const Position>(tree_).CountUpTo(pos));
}

char RichText::At(Position pos) const {
  int line = LineOfPosition(pos);
  if (line >= LineCount()) return '\0';
  Position column = pos - LineStart(line);
  Position length = LineLength(line);
  if (column < length) return CharInLine(line, static_cast<std::size_t>(column));
  return kLineBreak[static_cast<std::size_t>(column - length)];
}

// The first edit of a line hands its text to the history as the base and goes on with a
// copy that has room for the edit, which growing the line would have cost anyway.
void RichText::Record(int index, Position column, Position removed, std::string_view inserted) {
  TextLine& line = lines_[index];
  if (!line.versioned) return;
  if (line.history) {
    line.history->Add(column, removed, inserted);
    return;
  }
  if (line.pieced) {
    std::string base;
    for (const std::string& piece : pieces_.find(index)->second.texts) base += piece;
    line.history = std::make_unique<LineHistory>(std::move(base), column, removed, inserted);
    return;
  }
  line.history = std::make_unique<LineHistory>(std::move(line.text), column, removed, inserted);
  line.text.reserve(line.history->Base().size() + inserted.size());
  line.text = line.history->Base();
}

void RichText::Replace(Position pos, Position length, std::string_view text) {
  const int index = LineOfPosition(pos);
  ReplaceInLine(index, pos - LineStart(index), length, text);
}

void RichText::ReplaceInLine(int index, Position at, Position length, std::string_view text) {
  assert(index < LineCount());
  TextLine& line = lines_[index];
  const auto column = static_cast<std::size_t>(at);
  const auto count = static_cast<std::size_t>(length);
  assert(column + count <= static_cast<std::size_t>(LineLength(index)));

  char colour = kDefault;
  if (count > 0)
    colour = ColourInLine(index, column);
  else if (column > 0)
    colour = ColourInLine(index, column - 1);

  if (text.find(kLineBreak) != std::string_view::npos) {
    JoinAllPieces();
    SplitLine(index, column, count, text, colour);
    return;
  }
  Record(index, at, length, text);
  if (!line.pieced && line.text.size() >= kShortestPiecedLine) HoldInPieces(index);
  if (line.pieced)
    ReplaceInPieces(pieces_.find(index)->second, column, count, text, colour);
  else
    ReplaceInPlace(line, column, count, text, colour);
  AddToIndex(index, static_cast<Position>(text.size()) - length);
  MarkLine(index);
  Changed();
}

// Most lines are edited once: in place, with exactly the room the edit needs.
void RichText::ReplaceInPlace(TextLine& line, std::size_t column, std::size_t count, std::string_view text,
                              char colour) {
  line.colours.Replace(line.text.size(), column, count, text.size(), static_cast<Colour>(colour));
  GrowExactly(line.text, line.text.size() - count + text.size());
  line.text.replace(column, count, text);
}

void RichText::HoldInPieces(int index) {
  TextLine& line = lines_[index];
  PiecedLine& pieced = pieces_[index];
  const std::size_t length = line.text.size();
  const bool coloured = !line.colours.Empty();
  for (std::size_t from = 0; from < length; from += kPieceSize) {
    const std::size_t size = std::min(kPieceSize, length - from);
    pieced.texts.emplace_back(line.text, from, size);
    if (coloured) pieced.colours.emplace_back(line.colours.Data() + from, size);
    pieced.lengths.push_back(static_cast<Position>(size));
  }
  FenwickTree<Position>(pieced.lengths).Build();
  pieced.length = static_cast<Position>(length);
  pieced.stamp = ++lastStamp_;
  std::string().swap(line.text);
  line.colours = ColourBytes();
  line.pieced = true;
}

// The removed characters may run over several pieces; the new ones go into the piece the
// edit starts in.
void RichText::ReplaceInPieces(PiecedLine& line, std::size_t column, std::size_t count, std::string_view text,
                               char colour) {
  const bool coloured = !line.colours.empty();
  assert(coloured || colour == kDefault);
  FenwickTree<Position> lengths(line.lengths);
  const PieceAt at = Locate(line, column);
  for (std::size_t piece = at.piece, offset = at.offset, left = count; left > 0; ++piece, offset = 0) {
    const std::size_t removed = std::min(left, line.texts[piece].size() - offset);
    line.texts[piece].erase(offset, removed);
    if (coloured) line.colours[piece].erase(offset, removed);
    lengths.Add(piece, -static_cast<Position>(removed));
    left -= removed;
  }
  line.texts[at.piece].insert(at.offset, text);
  if (coloured) line.colours[at.piece].insert(at.offset, text.size(), colour);
  lengths.Add(at.piece, static_cast<Position>(text.size()));
  line.length += static_cast<Position>(text.size()) - static_cast<Position>(count);
  line.stamp = ++lastStamp_;
  if (line.texts[at.piece].size() > 2 * kPieceSize) CutPiece(line, at.piece);
}

// A piece cut in two moves the pieces after it: the tree is built again, which costs the
// pieces of the line once for every kPieceSize characters it grew.
void RichText::CutPiece(PiecedLine& line, std::size_t piece) {
  auto cut = [&](std::vector<std::string>& pieces) {
    std::string tail = pieces[piece].substr(kPieceSize);
    pieces[piece].resize(kPieceSize);
    pieces[piece].shrink_to_fit();
    pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(piece) + 1, std::move(tail));
  };
  cut(line.texts);
  if (!line.colours.empty()) cut(line.colours);
  line.lengths.resize(line.texts.size());
  for (std::size_t i = 0; i < line.texts.size(); ++i) line.lengths[i] = static_cast<Position>(line.texts[i].size());
  FenwickTree<Position>(line.lengths).Build();
}

void RichText::JoinHeldPieces(int index) const {
  TextLine& line = lines_[index];
  auto found = pieces_.find(index);
  const PiecedLine& pieced = found->second;
  line.text.reserve(static_cast<std::size_t>(pieced.length));
  for (const std::string& piece : pieced.texts) line.text += piece;
  if (!pieced.colours.empty()) {
    std::string colours;
    colours.reserve(static_cast<std::size_t>(pieced.length));
    for (const std::string& piece : pieced.colours) colours += piece;
    line.colours = ColourBytes(colours);
  }
  line.pieced = false;
  pieces_.erase(found);
}

void RichText::JoinAllPieces() const {
  while (!pieces_.empty()) JoinHeldPieces(pieces_.begin()->first);
}

// The line splits: its head and the first piece stay, each further piece starts a new
// line, and the line's tail follows the last piece.
void RichText::SplitLine(int index, std::size_t column, std::size_t count, std::string_view text, char colour) {
  TextLine& line = lines_[index];
  const std::string colours = line.colours.Bytes(line.text.size());
  std::string tail = line.text.substr(column + count);
  std::string tailColours = colours.substr(column + count);
  const std::string pieceColours(text.size(), static_cast<char>(colour));  // room for any piece
  std::vector<TextLine> newLines;
  std::size_t start = 0;
  for (;;) {
    auto found = text.find(kLineBreak, start);
    std::string_view piece =
        text.substr(start, found == std::string_view::npos ? std::string_view::npos : found - start);
    if (start == 0) {
      Record(index, static_cast<Position>(column), static_cast<Position>(line.text.size() - column), piece);
      line.text.erase(column);
      line.text += piece;
      line.colours = ColourBytes(colours.substr(0, column) + pieceColours.substr(0, piece.size()));
    } else {
      TextLine added;
      added.text = piece;
      added.colours = ColourBytes(std::string_view(pieceColours).substr(0, piece.size()));
      newLines.push_back(std::move(added));
    }
    if (found == std::string_view::npos) break;
    start = found + kLineBreak.size();
  }
  TextLine& last = newLines.back();
  last.colours = ColourBytes(last.colours.Bytes(last.text.size()) + tailColours);
  last.text += tail;
  lines_.insert(lines_.begin() + index + 1, std::make_move_iterator(newLines.begin()),
                std::make_move_iterator(newLines.end()));
  RebuildIndex();
  pending_.wholeText = true;
  Changed();
}

Colour RichText::ColourAt(Position pos) const {
  int line = LineOfPosition(pos);
  if (line >= LineCount()) return Colour::Default;
  const Position column = pos - LineStart(line);
  if (column >= LineLength(line)) return Colour::Default;
  return static_cast<Colour>(ColourInLine(line, static_cast<std::size_t>(column)));
}

void RichText::SetColour(Position pos, Position length, Colour colour) {
  int index = LineOfPosition(pos);
  if (index >= LineCount()) return;
  SetColourInLine(index, pos - LineStart(index), length, colour);
}

void RichText::SetColourInLine(int index, Position at, Position length, Colour colour) {
  if (!keepsColours_) return;
  JoinPieces(index);
  TextLine& line = lines_[index];
  auto column = static_cast<std::size_t>(at);
  std::size_t end = std::min(column + static_cast<std::size_t>(length), line.text.size());
  line.colours.Fill(line.text.size(), column, end, colour);
  MarkLine(index);
  Changed();
}

LineVersion RichText::TakeVersion(int line) {
  TextLine& l = lines_[line];
  l.versioned = true;
  return l.history ? l.history->Count() : 0;
}

std::string TextAtVersion(const TextLine& l, LineVersion version) {
  if (!l.history || version >= l.history->Count()) return l.text;
  // The edits are replayed on the base in passes: a pass copies forward while each edit
  // lies at or after the end of the one before, as the edits of a group's walk do.
  std::string source = l.history->Base();
  std::string out;
  std::size_t read = 0;  // characters of source consumed
  std::size_t insertedAt = 0;  // where the edit's text starts in InsertedTexts
  l.history->ForEach(version, [&](const LineHistory::Edit& edit) {
    auto column = static_cast<std::size_t>(edit.column);
    if (column < out.size()) {
      out.append(source, read, std::string::npos);
      source.swap(out);
      out.clear();
      read = 0;
    }
    const std::size_t before = column - out.size();  // characters of source up to the edit
    out.append(source, read, before);
    read += before + static_cast<std::size_t>(edit.removed);
    out.append(l.history->InsertedTexts(), insertedAt, edit.inserted);
    insertedAt += edit.inserted;
  });
  out.append(source, read, std::string::npos);
  return out;
}

void RichText::ForgetVersions(int first) {
  for (int i = std::max(first, 0); i < LineCount(); ++i) ForgetLineVersions(i);
}

void ForgetVersions(TextLine& line) {
  line.versioned = false;
  line.history.reset();
}

void RichText::ForgetLineVersions(int line) { korvante::ForgetVersions(lines_[line]); }

void RichText::EndUpdate() {
  assert(updateDepth_ > 0);
  --updateDepth_;
  Changed();
}

void RichText::MarkLine(int line) {
  if (!observer_ || pending_.wholeText) return;
  if (pending_.lines.empty() || pending_.lines.back() != line) pending_.lines.push_back(line);
}

void RichText::Changed() {
  if (updateDepth_ > 0) return;
  TextChange change = std::move(pending_);
  pending_ = {};
  if (change.wholeText) change.lines.clear();
  std::sort(change.lines.begin(), change.lines.end());
  change.lines.erase(std::unique(change.lines.begin(), change.lines.end()), change.lines.end());
  if (observer_ && (change.wholeText || !change.lines.empty()))
    observer_(change);
}

}  // namespace korvante
