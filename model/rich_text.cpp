// RichText: lines with colours, their histories, and a Fenwick index of line lengths.
#include "model/rich_text.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>

#include "model/fenwick_tree.h"

namespace korvante {

namespace {

// The CR LF after a line counts as two positions, so a line of n characters takes n + 2 of them in
// the index.
constexpr Position kBreak = static_cast<Position>(RichText::kLineBreak.size());
constexpr char kDefault = static_cast<char>(Colour::Default);
// A line this long is held in pieces of kPieceSize once edited; moving the rest of a
// shorter line costs less, however many edits land on it.
constexpr std::size_t kPieceSize = 1024;
// A line of 2047 characters is still edited in its own room; one of 2048 goes into pieces at its
// next edit.
constexpr std::size_t kShortestPiecedLine = 2 * kPieceSize;

// Sizes are stored in 32 bits, so a longer line throws here instead of wrapping round to a small
// size.
std::uint32_t LineSize(std::size_t size) {
  if (size > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("a line of 4 GB or more");
  return static_cast<std::uint32_t>(size);
}

// The capacity field has 29 bits. A larger value would lose its top bits when stored, and the
// colours, which lie capacity bytes after the characters, would then be looked for in the wrong
// place.
std::uint32_t RoomSize(std::size_t capacity) {
  if (capacity > TextLines::kLongestOwnedLine) throw std::length_error("an edited line of 512 MB or more");
  return static_cast<std::uint32_t>(capacity);
}

// Whether text lies in the size bytes from begin, which writing there would overwrite.
bool Overlaps(std::string_view text, const char* begin, std::size_t size) {
  // std::less orders pointers into unrelated blocks, which a plain < does not promise. Both ranges
  // are half-open, so text that begins exactly where the room ends does not overlap it.
  std::less<const char*> before;
  return !text.empty() && size > 0 && before(text.data(), begin + size) && before(begin, text.data() + text.size());
}

// A coloured line's room is two halves of capacity bytes, characters first and colours second, and
// both count, since an edit writes to both.
std::size_t RoomBytes(const TextLine& line) { return line.coloured ? 2 * std::size_t{line.capacity} : line.capacity; }

// The room is the line's own (capacity > 0): the loaded bytes are never written.
char* Writable(const TextLine& line) {
  assert(line.OwnsRoom());
  return const_cast<char*>(line.data);
}

}  // namespace

// Colours start at capacity, not at size: a line of 10 characters in room for 40 has its first
// colour at byte 40.
std::string TextLine::Colours() const {
  return coloured ? std::string(data + capacity, size) : std::string(size, kDefault);
}

TextLines::TextLines(std::shared_ptr<const std::string> bytes, const std::vector<std::string_view>& views)
    : loaded_(std::move(bytes)) {
  // Nothing is copied: the records start with capacity 0, which marks the characters as the loaded
  // bytes' and makes the first edit or colouring move the line into room of its own.
  lines.resize(views.size());
  for (std::size_t i = 0; i < views.size(); ++i) {
    assert(views[i].empty() || (views[i].data() >= loaded_->data() &&
                                views[i].data() + views[i].size() <= loaded_->data() + loaded_->size()));
    lines[i].data = views[i].data();
    lines[i].size = LineSize(views[i].size());
  }
}

TextLines::TextLines(const std::vector<std::string>& texts) {
  lines.resize(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) SetText(lines[i], texts[i]);
}

// The lines' own characters and colours are copied into one block, each line's room cut
// to its length.
TextLines::TextLines(const TextLines& other) : loaded_(other.loaded_) {
  std::size_t owned = 0;
  for (const TextLine& line : other.lines)
    if (line.OwnsRoom()) owned += line.coloured ? 2 * std::size_t{line.size} : line.size;
  char* room = arena_.Allocate(owned);
  lines.resize(other.lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TextLine& from = other.lines[i];
    TextLine& line = lines[i];
    line.data = from.data;
    line.size = from.size;
    line.coloured = from.coloured;
    if (from.OwnsRoom()) {
      line.data = room;
      // The copy's colours follow directly on its characters, because capacity shrinks to size: a
      // line of 100 characters in room for 256 has its colours at byte 256, its copy at byte 100.
      line.capacity = from.size;
      room = std::copy_n(from.data, from.size, room);
      if (from.coloured) room = std::copy_n(from.data + from.capacity, from.size, room);
    }
    if (from.history) line.history = std::make_unique<LineHistory>(*from.history);
    line.versioned = from.versioned;
    line.pieced = from.pieced;
  }
}

// Points the line at new room but leaves size alone, so the caller sets the length. The size check
// comes first, so that a line too long throws before any room is taken. The line's old data,
// capacity and coloured flag are needed to find what is copied, and so are overwritten last.
char* TextLines::MoveToRoom(TextLine& line, std::size_t capacity, bool coloured, std::size_t keep) {
  const std::uint32_t room = RoomSize(capacity);
  char* text = arena_.Allocate(coloured ? 2 * capacity : capacity);
  std::copy_n(line.data, keep, text);
  if (coloured && line.coloured)
    std::copy_n(line.data + line.capacity, keep, text + capacity);
  else if (coloured)
    std::fill_n(text + capacity, keep, kDefault);
  line.data = text;
  line.capacity = room;
  line.coloured = coloured;
  return text;
}

void TextLines::SetText(TextLine& line, std::string_view text, std::string_view colours) {
  // Colours that are all the default, or absent, leave the line uncoloured and save half the room.
  // Any others must be as many as the characters of text, since they are copied whole into the
  // second half.
  const bool coloured = colours.find_first_not_of(kDefault) != std::string_view::npos;
  line.size = 0;
  char* room = MoveToRoom(line, text.size(), coloured, 0);
  std::copy(text.begin(), text.end(), room);
  if (coloured) std::copy(colours.begin(), colours.end(), room + text.size());
  line.size = LineSize(text.size());
}

void TextLines::Replace(TextLine& line, std::size_t column, std::size_t count, std::string_view text,
                        Colour colour) {
  const bool coloured = line.coloured || colour != Colour::Default;
  const std::size_t tail = line.size - column - count;
  const std::size_t size = line.size - count + text.size();
  if (size > line.capacity || coloured != line.coloured || Overlaps(text, line.data, RoomBytes(line))) {
    // The room left behind is the arena's to let go; the text may still lie in it.
    const char* old = line.data;
    // Taken before MoveToRoom changes data and capacity, from which the place of the old colours
    // is worked out.
    const char* oldColours = line.coloured ? line.data + line.capacity : nullptr;
    // A line with room for 100 that grows to 101 characters gets room for 200, while a line still
    // viewing loaded bytes has capacity 0 and gets just the size it needs. Only the head up to
    // column is copied over here; the text and the tail follow below.
    char* room = MoveToRoom(line, std::max(size, 2 * std::size_t{line.capacity}), coloured, column);
    std::copy(text.begin(), text.end(), room + column);
    std::copy_n(old + column + count, tail, room + column + text.size());
    if (coloured) {
      char* colours = room + line.capacity;
      std::fill_n(colours + column, text.size(), static_cast<char>(colour));
      if (oldColours)
        std::copy_n(oldColours + column + count, tail, colours + column + text.size());
      else
        std::fill_n(colours + column + text.size(), tail, kDefault);
    }
  } else if (size > 0 || tail > 0) {
    // A line without room gets this far only when the edit empties it; size and tail are then 0
    // and the branch is skipped, which keeps Writable away from the loaded bytes.
    char* room = Writable(line);
    // The tail moves before the text is written, or a longer text would overwrite it, and by
    // memmove, since its old and new places may overlap. Replacing "c" in "abcdef" by "XYZ" moves
    // "def" from column 3 to 5, then writes columns 2 to 4.
    std::memmove(room + column + text.size(), room + column + count, tail);
    std::copy(text.begin(), text.end(), room + column);
    if (coloured) {
      char* colours = room + line.capacity;
      std::memmove(colours + column + text.size(), colours + column + count, tail);
      std::fill_n(colours + column, text.size(), static_cast<char>(colour));
    }
  }
  line.size = LineSize(size);
}

// The length stays as it is, and so does the index of line lengths. Nothing is added to the line's
// history, so a version taken before reads back with these characters in it if it is still
// current.
void TextLines::Overwrite(TextLine& line, std::size_t column, std::string_view text) {
  assert(column + text.size() <= line.size);
  if (text.empty()) return;
  // Loaded bytes must not be written, and a text lying in this very room must not be overwritten
  // while it is read; moving the line first leaves the old bytes where they are for the copy.
  if (!line.OwnsRoom() || Overlaps(text, line.data, RoomBytes(line)))
    MoveToRoom(line, line.size, line.coloured, line.size);
  std::copy(text.begin(), text.end(), Writable(line) + column);
}

void TextLines::Fill(TextLine& line, std::size_t begin, std::size_t end, Colour colour) {
  // An uncoloured line already reads as the default colour, so giving it that colour takes no
  // room.
  if (begin >= end || (!line.coloured && colour == Colour::Default)) return;
  if (!line.coloured) {
    // The lines a text colours are those holding a reference or a statement, which a
    // conversion then labels: room for a label keeps that edit in place.
    constexpr std::size_t kRoomForALabel = 16;
    // A line of 40 characters in smaller room gets a capacity of 56, and its colours start at byte
    // 56. MoveToRoom fills them with the default, so the characters outside begin to end keep that
    // colour.
    MoveToRoom(line, std::max<std::size_t>(line.size + kRoomForALabel, line.capacity), true, line.size);
  }
  std::fill(Writable(line) + line.capacity + begin, Writable(line) + line.capacity + end, static_cast<char>(colour));
}

void TextLines::FreeRoom(TextLine& line) {
  // Room in a shared chunk stays the line's.
  if (!line.OwnsRoom() || !arena_.FreeIfAlone(line.data)) return;
  line.data = nullptr;
  // With capacity 0 the line owns no room, so the next Resize to a length above 0 takes new room.
  // The coloured flag stays, and tells that Resize to make place for colours too.
  line.capacity = 0;
}

// Old characters are not carried over when the room is too small, since the caller writes them
// all. A line of length 0 without room gives nullptr.
char* TextLines::Resize(TextLine& line, std::size_t size) {
  if (size > line.capacity) MoveToRoom(line, std::max(size, 2 * std::size_t{line.capacity}), line.coloured, 0);
  line.size = LineSize(size);
  return line.OwnsRoom() ? Writable(line) : nullptr;
}

void LineHistory::Add(Position column, Position removed, std::string_view inserted) {
  if (!later_) later_ = std::make_unique<Later>();
  auto& blocks = later_->blocks;
  if (blocks.empty() || blocks.back().size() == blocks.back().capacity()) {
    // Blocks hold 4 edits, then 8, 16 and so on up to 1024. A full block is left as it is and a
    // new one opened, so the edits already recorded are not copied.
    const std::size_t size = blocks.empty() ? 4 : std::min(2 * blocks.back().capacity(), kLargestBlock);
    blocks.emplace_back().reserve(size);
  }
  blocks.back().push_back(Made(column, removed, inserted));
  ++later_->count;
  inserted_ += inserted;
}

void RichText::SetTextLines(TextLines lines) {
  // Pieces are keyed by line index and belong to the old lines; left here, they would be taken for
  // the new lines' text.
  pieces_.clear();
  lines_ = std::move(lines);
  RebuildIndex();
  pending_.wholeText = true;
  Changed();
}

TextLines RichText::TakeTextLines() {
  // The pieces stay behind in this object, so their text must be back in the line records before
  // those are handed over.
  JoinAllPieces();
  TextLines lines = std::move(lines_);
  lines_ = TextLines();
  RebuildIndex();
  return lines;
}

// The loaded bytes that lines view are not counted, as they are shared; OwnBaseBytes likewise
// leaves out a history's base that is only viewed.
std::size_t RichText::MemoryBytes() const {
  std::size_t bytes =
      lines_.lines.capacity() * sizeof(TextLine) + lines_.ArenaBytes() + tree_.capacity() * sizeof(Position);
  for (const TextLine& line : lines_.lines) {
    if (!line.history) continue;
    bytes += sizeof(LineHistory) + line.history->OwnBaseBytes() +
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
  // Plain lengths go in first, and Build then turns the same array into the tree. From there on an
  // entry of tree_ is a tree node, not the length of its line.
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
  for (const auto& line : lines_.lines) {
    text += line.Text();
    text += kLineBreak;
  }
  return text;
}

// A line in pieces has size 0 in its record, so its length has to come from the pieces.
Position RichText::LineLength(int line) const {
  if (lines_.lines[line].pieced) return pieces_.find(line)->second.length;
  return static_cast<Position>(lines_.lines[line].size);
}

RichText::PieceAt RichText::Locate(const PiecedLine& line, std::size_t column) {
  FenwickTree<const Position> lengths(line.lengths);
  // Past the pieces that end at or before column; the end of the line is in the last.
  const std::size_t piece = std::min(lengths.CountUpTo(static_cast<Position>(column)), line.texts.size() - 1);
  return {piece, column - static_cast<std::size_t>(lengths.PrefixSum(piece))};
}

char RichText::CharInLine(int line, std::size_t column) const {
  if (!lines_.lines[line].pieced) return lines_.lines[line].data[column];
  const PiecedLine& pieced = pieces_.find(line)->second;
  const PieceAt at = Locate(pieced, column);
  return pieced.texts[at.piece][at.offset];
}

char RichText::ColourInLine(int line, std::size_t column) const {
  if (!lines_.lines[line].pieced) return static_cast<char>(lines_.lines[line].ColourAt(column));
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
  if (!lines_.lines[line].pieced) return std::string(lines_.lines[line].Text().substr(from, count));
  const PiecedLine& pieced = pieces_.find(line)->second;
  std::string part;
  // The first piece is read from its offset, the following ones from their start. append stops at
  // the end of a piece, so the loop goes on until count characters are gathered, which the cut to
  // the line's length guarantees are there.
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

// Must run before the edit, because the first recorded edit keeps the line's present text as the
// base that all later replays start from.
void RichText::Record(int index, Position column, Position removed, std::string_view inserted) {
  TextLine& line = lines_.lines[index];
  if (!line.versioned) return;
  if (line.history) {
    line.history->Add(column, removed, inserted);
    return;
  }
  // The record of a line in pieces shows an empty text, so the base is put together from the
  // pieces, which stay as they are.
  if (line.pieced) {
    std::string base;
    for (const std::string& piece : pieces_.find(index)->second.texts) base += piece;
    line.history = std::make_unique<LineHistory>(std::move(base), column, removed, inserted);
    return;
  }
  // A line that owns no room views its loaded bytes, which outlive the lines' histories.
  if (!line.OwnsRoom())
    line.history = std::make_unique<LineHistory>(LineHistory::ViewedBase{line.Text()}, column, removed, inserted);
  else
    line.history = std::make_unique<LineHistory>(std::string(line.Text()), column, removed, inserted);
}

void RichText::Replace(Position pos, Position length, std::string_view text) {
  const int index = LineOfPosition(pos);
  ReplaceInLine(index, pos - LineStart(index), length, text);
}

// Keeps four things in step: the history, the characters, the index of lengths and the list of
// changed lines. An edit without a line break updates one index entry; one with a break goes to
// SplitLine, which builds the index anew.
void RichText::ReplaceInLine(int index, Position at, Position length, std::string_view text) {
  assert(index < LineCount());
  const TextLine& line = lines_.lines[index];
  const auto column = static_cast<std::size_t>(at);
  const auto count = static_cast<std::size_t>(length);
  assert(column + count <= static_cast<std::size_t>(LineLength(index)));

  // A text that keeps no colours gives every character the default one.
  char colour = kDefault;
  if (keepsColours_ && count > 0)
    colour = ColourInLine(index, column);
  else if (keepsColours_ && column > 0)
    colour = ColourInLine(index, column - 1);

  if (text.find(kLineBreak) != std::string_view::npos) {
    // SplitLine reads whole lines from their records, and the lines it inserts shift the indexes
    // by which pieces_ finds its entries, so no line may be in pieces by then.
    JoinAllPieces();
    SplitLine(index, column, count, text, colour);
    return;
  }
  Record(index, at, length, text);
  // This comes after Record, which can then take a loaded line's bytes as a viewed base instead of
  // copying them.
  if (!line.pieced && line.size >= kShortestPiecedLine) HoldInPieces(index);
  if (line.pieced)
    ReplaceInPieces(pieces_.find(index)->second, column, count, text, colour);
  else
    lines_.Replace(lines_.lines[index], column, count, text, static_cast<Colour>(colour));
  AddToIndex(index, static_cast<Position>(text.size()) - length);
  MarkLine(index);
  Changed();
}

// The line keeps whether it is coloured: its pieces have colours exactly when it is. Its
// own room goes when it has a chunk to itself, as a long line's has, and the pieces'
// join takes room for the line as it is then: the room it had would hold two copies of
// the line while it is in pieces.
void RichText::HoldInPieces(int index) {
  TextLine& line = lines_.lines[index];
  PiecedLine& pieced = pieces_[index];
  const std::size_t length = line.size;
  const bool coloured = line.coloured;
  // A line of 2600 characters becomes pieces of 1024, 1024 and 552.
  for (std::size_t from = 0; from < length; from += kPieceSize) {
    const std::size_t size = std::min(kPieceSize, length - from);
    pieced.texts.emplace_back(line.Text().substr(from, size));
    if (coloured) pieced.colours.emplace_back(line.data + line.capacity + from, size);
    pieced.lengths.push_back(static_cast<Position>(size));
  }
  FenwickTree<Position>(pieced.lengths).Build();
  pieced.length = static_cast<Position>(length);
  pieced.stamp = ++lastStamp_;
  // From here on the record's own text reads as empty, so whoever needs the characters must go
  // through the pieces or join them first.
  line.size = 0;
  line.pieced = true;
  lines_.FreeRoom(line);
}

// The removed characters may run over several pieces; the new ones go into the piece the
// edit starts in.
void RichText::ReplaceInPieces(PiecedLine& line, std::size_t column, std::size_t count, std::string_view text,
                               char colour) {
  const bool coloured = !line.colours.empty();
  assert(coloured || colour == kDefault);
  FenwickTree<Position> lengths(line.lengths);
  const PieceAt at = Locate(line, column);
  // Removing 1500 characters at column 500 from pieces of 1024 takes 524 from the first and 976
  // from the second. A piece emptied this way stays in the list with length 0, so the piece
  // numbers hold and the tree needs no rebuilding.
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
  // A fresh number from a counter shared by all lines: it differs from any stamp given before,
  // even to the same line in an earlier stay in pieces, and is above 0.
  line.stamp = ++lastStamp_;
  if (line.texts[at.piece].size() > 2 * kPieceSize) CutPiece(line, at.piece);
}

// A piece cut in two moves the pieces after it: the tree is built again, which costs the
// pieces of the line once for every kPieceSize characters it grew.
void RichText::CutPiece(PiecedLine& line, std::size_t piece) {
  // The same cut is made in the texts and in the colours, so a piece number and offset mean the
  // same character in both. The first part keeps 1024 characters and gives back spare room; the
  // rest, however long, becomes the next piece.
  auto cut = [&](std::vector<std::string>& pieces) {
    std::string tail = pieces[piece].substr(kPieceSize);
    pieces[piece].resize(kPieceSize);
    pieces[piece].shrink_to_fit();
    pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(piece) + 1, std::move(tail));
  };
  cut(line.texts);
  if (!line.colours.empty()) cut(line.colours);
  line.lengths.resize(line.texts.size());
  // lengths holds tree nodes at this point, so every plain length is written again before Build.
  for (std::size_t i = 0; i < line.texts.size(); ++i) line.lengths[i] = static_cast<Position>(line.texts[i].size());
  FenwickTree<Position>(line.lengths).Build();
}

// The line's length does not change, so the index needs no update and no change is reported. The
// line must be in pieces: its entry is looked up without a check.
void RichText::JoinHeldPieces(int index) const {
  TextLine& line = lines_.lines[index];
  auto found = pieces_.find(index);
  const PiecedLine& pieced = found->second;
  char* out = lines_.Resize(line, static_cast<std::size_t>(pieced.length));
  // Worked out after Resize, which may have given the line another capacity. For an uncoloured
  // line there are no colour pieces and nothing is written here.
  char* colours = out + line.capacity;
  for (const std::string& piece : pieced.texts) out = std::copy(piece.begin(), piece.end(), out);
  for (const std::string& piece : pieced.colours) colours = std::copy(piece.begin(), piece.end(), colours);
  line.pieced = false;
  // Erased last, as pieced refers into this entry.
  pieces_.erase(found);
}

void RichText::JoinAllPieces() const {
  while (!pieces_.empty()) JoinHeldPieces(pieces_.begin()->first);
}

// The line splits: its head and the first piece stay, each further piece starts a new
// line, and the line's tail follows the last piece.
void RichText::SplitLine(int index, std::size_t column, std::size_t count, std::string_view text, char colour) {
  TextLine& line = lines_.lines[index];
  // Colours and tail are copied out before the first Replace below cuts the line off at column.
  const std::string colours = line.Colours();
  const std::string tail(line.Text().substr(column + count));
  std::string tailColours = colours.substr(column + count);
  const std::string pieceColours(text.size(), static_cast<char>(colour));  // room for any piece
  std::vector<TextLine> newLines;
  std::size_t start = 0;
  for (;;) {
    auto found = text.find(kLineBreak, start);
    std::string_view piece =
        text.substr(start, found == std::string_view::npos ? std::string_view::npos : found - start);
    if (start == 0) {
      // The history stays with the line that keeps the head, and sees the split as one edit that
      // replaces everything from column on by the first piece. With "X", CR LF, "Y" put over "c"
      // in "abcdef", the line becomes "abX" and the new one "Ydef".
      Record(index, static_cast<Position>(column), static_cast<Position>(line.size - column), piece);
      lines_.Replace(line, column, line.size - column, piece, static_cast<Colour>(colour));
    } else {
      TextLine added;
      const std::string_view colours = std::string_view(pieceColours).substr(0, piece.size());
      if (found == std::string_view::npos)
        lines_.SetText(added, std::string(piece) + tail, std::string(colours) + tailColours);
      else
        lines_.SetText(added, piece, colours);
      // New lines are gathered and inserted in one go, so the records after them move once. They
      // start without versions or history.
      newLines.push_back(std::move(added));
    }
    if (found == std::string_view::npos) break;
    start = found + kLineBreak.size();
  }
  // The insertion may move the records, after which line must not be used.
  lines_.lines.insert(lines_.lines.begin() + index + 1, std::make_move_iterator(newLines.begin()),
                std::make_move_iterator(newLines.end()));
  // The number of lines has changed, and with it the place of every later line in the tree.
  RebuildIndex();
  pending_.wholeText = true;
  Changed();
}

Colour RichText::ColourAt(Position pos) const {
  int line = LineOfPosition(pos);
  if (line >= LineCount()) return Colour::Default;
  const Position column = pos - LineStart(line);
  // The two characters of a line break have no colour stored and count as default.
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
  // Fill writes to the line's own room, which holds no characters while the line is in pieces.
  JoinPieces(index);
  TextLine& line = lines_.lines[index];
  auto column = static_cast<std::size_t>(at);
  // A range running past the end of the line is cut there, so colouring does not spill over the
  // break into the next line.
  std::size_t end = std::min(column + static_cast<std::size_t>(length), std::size_t{line.size});
  lines_.Fill(line, column, end, colour);
  MarkLine(index);
  Changed();
}

// A version is just the number of edits recorded so far: 0 before the first, 1 after it. Setting
// versioned makes Record start keeping edits; until then they leave no trace.
LineVersion RichText::TakeVersion(int line) {
  TextLine& l = lines_.lines[line];
  l.versioned = true;
  return l.history ? l.history->Count() : 0;
}

// The current text is read from the record, so a line in pieces has to be joined before this is
// called.
std::string TextAtVersion(const TextLine& l, LineVersion version) {
  if (IsCurrentVersion(l, version)) return std::string(l.Text());
  // The edits are replayed on the base in passes: a pass copies forward while each edit
  // lies at or after the end of the one before, as the edits of a group's walk do.
  std::string source(l.history->Base());
  std::string out;
  std::size_t read = 0;  // characters of source consumed
  std::size_t insertedAt = 0;  // where the edit's text starts in InsertedTexts
  l.history->ForEach(version, [&](const LineHistory::Edit& edit) {
    auto column = static_cast<std::size_t>(edit.column);
    // An edit's column refers to the text as the edits before it left it. If it lies inside what
    // is already written out, the pass is finished by copying the rest, and the result becomes the
    // source of a new pass.
    if (column < out.size()) {
      out.append(source, read, std::string::npos);
      source.swap(out);
      out.clear();
      read = 0;
    }
    // On "abcdef", an edit at 1 replacing one character by "X" gives out "aX" with 2 read. The
    // next, at 4 replacing one by "Y", copies the 2 characters "cd", skips "e" and adds "Y"; the
    // closing append gives "aXcdYf".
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
  // Recording stops as well, until TakeVersion is called again; counting then starts from 0, so a
  // version number from before would name a different text.
  line.versioned = false;
  line.history.reset();
}

void RichText::ForgetLineVersions(int line) { korvante::ForgetVersions(lines_.lines[line]); }

void RichText::EndUpdate() {
  assert(updateDepth_ > 0);
  // Updates may be nested: Changed reports only when the depth is back to 0, so inner ones add to
  // the outermost.
  --updateDepth_;
  Changed();
}

void RichText::MarkLine(int line) {
  if (!observer_ || pending_.wholeText) return;
  // Only a repeat of the last line is dropped here, which keeps many edits on one line to one
  // entry; Notify removes the other duplicates after sorting.
  if (pending_.lines.empty() || pending_.lines.back() != line) pending_.lines.push_back(line);
}

void RichText::Notify() {
  // The pending change is taken out and reset before the observer runs, so that a change the
  // observer itself makes is gathered afresh. The reset is needed because moving leaves wholeText
  // as it was.
  TextChange change = std::move(pending_);
  pending_ = {};
  if (change.wholeText) change.lines.clear();
  std::sort(change.lines.begin(), change.lines.end());
  change.lines.erase(std::unique(change.lines.begin(), change.lines.end()), change.lines.end());
  // An update in which nothing changed, such as a BeginUpdate and EndUpdate with no edit between
  // them, does not call the observer.
  if (observer_ && (change.wholeText || !change.lines.empty()))
    observer_(change);
}

}  // namespace korvante
