// RichText: lines with colours, their histories, and a Fenwick index of line lengths.
#include "model/rich_text.h"

#include <algorithm>
#include <cassert>

#include "model/fenwick_tree.h"

namespace korvante {

namespace {

constexpr Position kBreak = static_cast<Position>(RichText::kLineBreak.size());
constexpr char kDefault = static_cast<char>(Colour::Default);
// A line this long is built anew by its edits; moving the rest of a shorter line costs
// less, however many edits land on it.
constexpr std::size_t kShortestGatheredLine = 512;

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

void RichText::SetLines(std::vector<std::string> lines) {
  std::vector<TextLine> textLines(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) textLines[i].text = std::move(lines[i]);
  std::vector<std::string>().swap(lines);  // nothing is left in it but its room
  SetTextLines(std::move(textLines));
}

void RichText::SetTextLines(std::vector<TextLine> lines) {
  gathered_ = {};
  lines_ = std::move(lines);
  RebuildIndex();
  pending_.wholeText = true;
  Changed();
}

std::vector<TextLine> RichText::TakeTextLines() {
  WriteOutGathered();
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
    bytes += sizeof(LineHistory) + line.history->Base().capacity();
    for (std::size_t i = 0; i < line.history->Count(); ++i)
      bytes += sizeof(LineHistory::Edit) + line.history->At(i).inserted.capacity();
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
  WriteOutGathered();
  std::string text;
  text.reserve(static_cast<std::size_t>(Length()));
  for (const auto& line : lines_) {
    text += line.text;
    text += kLineBreak;
  }
  return text;
}

Position RichText::LineLength(int line) const {
  const std::size_t stored = lines_[line].text.size();
  if (gathered_.line != line) return static_cast<Position>(stored);
  return static_cast<Position>(gathered_.Size() + stored - gathered_.read);
}

char RichText::CharInLine(int line, std::size_t column) const {
  if (gathered_.line != line) return lines_[line].text[column];
  const GatheredLine& g = gathered_;
  if (column < g.Size()) return g.text[g.Index(column)];
  return lines_[line].text[g.read + column - g.Size()];
}

char RichText::ColourInLine(int line, std::size_t column) const {
  const ColourBytes& colours = lines_[line].colours;
  if (colours.Empty()) return kDefault;
  if (gathered_.line != line) return static_cast<char>(colours.At(column));
  const GatheredLine& g = gathered_;
  if (column < g.Size()) return g.colours[g.Index(column)];
  return static_cast<char>(colours.At(g.read + column - g.Size()));
}

std::string RichText::LinePart(int line, Position column, Position length) const {
  const Position end = std::min(column + length, LineLength(line));
  std::string part;
  for (Position i = column; i < end; ++i) part += CharInLine(line, static_cast<std::size_t>(i));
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
void RichText::Record(TextLine& line, Position column, Position removed, std::string_view inserted) {
  if (!line.versioned) return;
  LineHistory::Edit edit{column, removed, std::string(inserted)};
  if (line.history) {
    line.history->Add(std::move(edit));
    return;
  }
  line.history = std::make_unique<LineHistory>(std::move(line.text), std::move(edit));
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
    WriteOutGathered();
    SplitLine(index, column, count, text, colour);
    return;
  }
  // A history starts from the whole line as it stands.
  if (line.versioned && !line.history) WriteOutGathered(index);
  Record(line, at, length, text);
  GatheredLine& g = gathered_;
  const bool goesOn = g.line == index && column >= g.Size();
  const bool widensHole = g.line == index && text.empty() && count > 0 && column + count <= g.Size() &&
                          (g.hole == 0 || column == g.holeAt);
  if (!goesOn && !widensHole) {
    WriteOutGathered();
    if (line.text.size() >= kShortestGatheredLine) g.line = index;
  }
  if (widensHole) {
    if (g.hole == 0) g.holeAt = column;
    g.hole += count;
  } else if (g.line == index) {
    Gather(line, column, count, text, colour);
  } else {
    ReplaceInPlace(line, column, count, text, colour);
  }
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

// The characters up to the edit move over from the stored line, the edit's text follows:
// each character of the line is copied once however many edits land on it.
void RichText::Gather(TextLine& line, std::size_t column, std::size_t count, std::string_view text,
                      char colour) {
  GatheredLine& g = gathered_;
  const bool coloured = !line.colours.Empty();
  assert(coloured || colour == kDefault);
  if (g.read == 0 && g.text.empty()) {
    g.text.reserve(line.text.size());
    if (coloured) g.colours.reserve(line.text.size());
  }
  const std::size_t kept = column - g.Size();
  g.text.append(line.text, g.read, kept);
  g.text.append(text);
  if (coloured) {
    g.colours.append(line.colours.Data() + g.read, kept);
    g.colours.append(text.size(), colour);
  }
  g.read += kept + count;
}

void RichText::WriteOutGathered() const {
  GatheredLine& g = gathered_;
  if (g.line < 0) return;
  TextLine& line = lines_[g.line];
  auto finish = [&](std::string& built, std::string& stored) {
    built.erase(g.holeAt, g.hole);
    const std::size_t size = built.size() + stored.size() - g.read;
    GrowExactly(built, size);
    built.append(stored, g.read, std::string::npos);
    if (built.capacity() - size > size / 4) built.shrink_to_fit();
    stored.swap(built);
    built.clear();
  };
  const std::size_t storedLength = line.text.size();
  finish(g.text, line.text);
  if (!line.colours.Empty()) {
    g.colours.erase(g.holeAt, g.hole);
    g.colours.append(line.colours.Data() + g.read, storedLength - g.read);
    line.colours = ColourBytes(g.colours);
    g.colours.clear();
  }
  // The old text's room stays for the next gathering: a template run writes a long line
  // out once for each Apply, and fresh room each time cost more in page faults than the
  // copying. It is no more than the gathering held.
  g.line = -1;
  g.read = g.holeAt = g.hole = 0;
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
      Record(line, static_cast<Position>(column), static_cast<Position>(line.text.size() - column), piece);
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
  WriteOutGathered(index);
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
  for (std::size_t i = 0; i < version; ++i) {
    const auto& edit = l.history->At(i);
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
    out += edit.inserted;
  }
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
