// RichText: the model behind the source view. It holds SourceText as lines, each
// followed by a CR LF line break, with a colour per character. Positions count from 0
// and a line break counts as two characters, so the line index of a position is the
// number of line breaks before it. Lines are kept with a Fenwick tree of their lengths:
// position to line and back cost log(lines), an edit inside a line costs that line. A
// long line, once edited, is held in pieces of about a kilobyte until it is next read
// whole, so that an edit anywhere on it costs one piece: the many Applies of a template
// run over statements all referenced from one line cost that line once, not once each.
// Positions are 64-bit, so no text that fits in memory can overflow them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/line_arena.h"

namespace korvante {

using Position = std::int64_t;

enum class Colour : std::uint8_t { Default, Blue, Red, Green };

// What changed during one update: the lines whose text or colours changed (ascending,
// each once), or the whole text when lines were added or removed.
struct TextChange {
  bool wholeText = false;
  std::vector<int> lines;
};

// A line's text as it stood at some moment: the number of edits made to the line by
// then, counted since the line's versions were last forgotten.
using LineVersion = std::size_t;

// The edits of a line since the first one made after a version of it was taken, so
// that every version taken since can be read again without keeping a copy of each.
// Most lines are edited once, so the first edit is held in place and the later ones,
// when there are any, in a list of their own; an edit is 16 bytes and the texts it put
// in follow one another in one string: a history costs as little as it can.
class LineHistory {
 public:
  // Columns and counts of characters: a line is far shorter than 4 GB.
  struct Edit {
    std::uint32_t column;
    std::uint32_t removed;
    std::uint32_t inserted;  // the next characters of InsertedTexts
  };
  // A history of its own base, the text before the first edit.
  LineHistory(std::string base, Position column, Position removed, std::string_view inserted)
      : ownBase_(std::move(base)), base_(ownBase_), first_(Made(column, removed, inserted)), inserted_(inserted) {}
  // A history viewing its base in bytes that outlive it and that nothing writes: a line's
  // loaded bytes, which every copy of the lines shares.
  struct ViewedBase {
    std::string_view bytes;
  };
  LineHistory(ViewedBase base, Position column, Position removed, std::string_view inserted)
      : base_(base.bytes), first_(Made(column, removed, inserted)), inserted_(inserted) {}
  LineHistory(const LineHistory& other)
      : ownBase_(other.ownBase_),
        base_(other.OwnsBase() ? std::string_view(ownBase_) : other.base_),
        first_(other.first_),
        later_(other.later_ ? std::make_unique<Later>(*other.later_) : nullptr),
        inserted_(other.inserted_) {}
  LineHistory& operator=(const LineHistory&) = delete;

  std::string_view Base() const { return base_; }  // the text before the first edit
  // The bytes of the base the history holds itself.
  std::size_t OwnBaseBytes() const { return ownBase_.capacity(); }
  std::size_t Count() const { return 1 + (later_ ? later_->count : 0); }
  // Calls visit with each of the first count edits, in order.
  template <typename Visit>
  void ForEach(std::size_t count, Visit visit) const {
    if (count == 0) return;
    visit(first_);
    if (!later_) return;
    for (const auto& block : later_->blocks)
      for (const Edit& edit : block) {
        if (--count == 0) return;
        visit(edit);
      }
  }
  // The texts the edits put in, one after another in the order of the edits.
  const std::string& InsertedTexts() const { return inserted_; }
  void Add(Position column, Position removed, std::string_view inserted);

 private:
  // The later edits in blocks that double up to kLargestBlock edits: growing never copies
  // what is there, so a line edited a hundred thousand times holds its edits and no more.
  static constexpr std::size_t kLargestBlock = 1024;
  struct Later {
    std::vector<std::vector<Edit>> blocks;
    std::size_t count = 0;
  };
  static Edit Made(Position column, Position removed, std::string_view inserted) {
    return {static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(removed),
            static_cast<std::uint32_t>(inserted.size())};
  }
  bool OwnsBase() const { return base_.data() == ownBase_.data(); }
  std::string ownBase_;
  std::string_view base_;
  Edit first_;
  std::unique_ptr<Later> later_;
  std::string inserted_;
};

// One line: its characters, their colours, and its history. The characters are either
// viewed in bytes the line does not own (the loaded source's, which nothing writes) or
// held in room of the line's own in its TextLines' arena; capacity tells which. A line
// that is coloured holds a Colour byte for each character in its own room, capacity
// bytes after its characters; most lines keep the default colour and hold none. A line
// record moves but is not copied: only TextLines, which knows where its room lies, copies.
struct TextLine {
  TextLine() : capacity(0), coloured(false), versioned(false), pieced(false) {}
  TextLine(TextLine&&) = default;
  TextLine& operator=(TextLine&&) = default;

  std::string_view Text() const { return {data, size}; }
  bool OwnsRoom() const { return capacity > 0; }
  Colour ColourAt(std::size_t column) const {
    return coloured ? static_cast<Colour>(data[capacity + column]) : Colour::Default;
  }
  // A Colour byte for each character.
  std::string Colours() const;

  const char* data = nullptr;
  std::uint32_t size = 0;  // characters; a line is far shorter than 4 GB
  // The line's own room for characters, 0 while it views bytes it does not own.
  std::uint32_t capacity : 29;
  std::uint32_t coloured : 1;   // the room holds a colour for each character
  std::uint32_t versioned : 1;  // a version was taken: edits are recorded
  std::uint32_t pieced : 1;     // the text is held in RichText's pieces, size is 0
  std::unique_ptr<LineHistory> history;
};
static_assert(sizeof(TextLine) == 2 * sizeof(void*) + 8, "a line record stays small: the text has one per line");

// The lines of a text and the room their characters take: the bytes as loaded, shared
// with whoever else reads them and never written, which a line views until it is first
// edited or coloured, and an arena for the lines' own room. A copy shares the loaded
// bytes and puts the copies of the lines' own characters in one block, so that no line
// of it views room of another; the records may be moved about among the lines freely.
class TextLines {
 public:
  // The longest line that can have room of its own.
  static constexpr std::size_t kLongestOwnedLine = (std::size_t{1} << 29) - 1;

  TextLines() = default;
  // Lines viewing bytes, each of views lying in *bytes.
  TextLines(std::shared_ptr<const std::string> bytes, const std::vector<std::string_view>& views);
  // Lines holding copies of texts.
  explicit TextLines(const std::vector<std::string>& texts);
  TextLines(TextLines&&) = default;
  TextLines& operator=(TextLines&&) = default;
  TextLines(const TextLines& other);
  TextLines& operator=(const TextLines& other) { return *this = TextLines(other); }

  // Gives a new line text, and colours (a Colour byte for each character) unless they
  // are all the default.
  void SetText(TextLine& line, std::string_view text, std::string_view colours = {});
  // Replaces count characters of a line at column by text in colour: in place when the
  // line's own room holds the result, else in room that at least doubles, so that a line
  // growing by many edits takes room in proportion to its length.
  void Replace(TextLine& line, std::size_t column, std::size_t count, std::string_view text, Colour colour);
  // Writes text over as many characters from column, keeping their colours.
  void Overwrite(TextLine& line, std::size_t column, std::string_view text);
  // Colours the characters from begin to end of a line.
  void Fill(TextLine& line, std::size_t begin, std::size_t end, Colour colour);
  // The line's own room for size characters (and as many colours capacity bytes later,
  // when it is coloured), which the caller writes; size becomes the line's length.
  char* Resize(TextLine& line, std::size_t size);
  // Lets the line's own room go when it has a chunk to itself, which leaves the line
  // without room; for a line whose text is held elsewhere.
  void FreeRoom(TextLine& line);
  // The bytes of the lines' own room.
  std::size_t ArenaBytes() const { return arena_.Bytes(); }

  std::vector<TextLine> lines;

 private:
  // New room for capacity characters (and their colours when coloured), with the line's
  // characters and colours up to keep copied over.
  char* MoveToRoom(TextLine& line, std::size_t capacity, bool coloured, std::size_t keep);
  std::shared_ptr<const std::string> loaded_;
  LineArena arena_;
};

// The line's text at a version taken earlier (its current text for a later one).
std::string TextAtVersion(const TextLine& line, LineVersion version);
// Whether a version taken earlier is the line's text as it stands.
inline bool IsCurrentVersion(const TextLine& line, LineVersion version) {
  return !line.history || version >= line.history->Count();
}
// The line keeps no earlier versions from now on: every row showing it reads it anew.
void ForgetVersions(TextLine& line);

class RichText {
 public:
  static constexpr std::string_view kLineBreak = "\r\n";

  // Replaces the whole text by copies of lines: each line followed by CR LF, every
  // character uncoloured.
  void SetLines(const std::vector<std::string>& lines) { SetTextLines(TextLines(lines)); }
  // Replaces the whole text by lines with their colours and histories.
  void SetTextLines(TextLines lines);
  // Hands the lines over and leaves the text empty, without a notification; the caller
  // gives them back (changed) with SetTextLines.
  TextLines TakeTextLines();
  // A copy of the lines with their colours and histories, for SetTextLines to bring
  // the text back as it stands now.
  TextLines CopyTextLines() const {
    JoinAllPieces();
    return lines_;
  }
  // About how many bytes the lines take, their colours and histories included.
  std::size_t MemoryBytes() const;
  void Clear() { SetTextLines({}); }

  std::string Text() const;
  Position Length() const;
  // The lines of the text; the empty remainder after the last line break is no line.
  int LineCount() const { return static_cast<int>(lines_.lines.size()); }
  // The line's characters, valid until the line is next edited.
  std::string_view Line(int line) const {
    JoinPieces(line);
    return lines_.lines[line].Text();
  }
  Position LineLength(int line) const;
  // Up to length characters of a line from column on, read without joining the pieces of
  // a long line.
  std::string LinePart(int line, Position column, Position length) const;
  Position LineStart(int line) const;
  // The number of line breaks before pos (pos may be Length()).
  int LineOfPosition(Position pos) const;
  // The character at pos: a line's character, or CR and LF of its line break.
  char At(Position pos) const;

  // Replaces length characters at pos, inside one line, by text. Every CR LF in text
  // splits the line there. The new characters take the colour of the first replaced
  // character, or, when nothing is replaced, of the character before pos in its line.
  void Replace(Position pos, Position length, std::string_view text);
  // The same, at a column of a line.
  void ReplaceInLine(int line, Position column, Position length, std::string_view text);
  Colour ColourAt(Position pos) const;
  // Colours length characters from pos, inside one line.
  void SetColour(Position pos, Position length, Colour colour);
  // The same, from a column of a line.
  void SetColourInLine(int line, Position column, Position length, Colour colour);
  // A text that no view shows, as the command line's, keeps no colours: colouring it
  // does nothing, and every character has the default colour.
  void KeepNoColours() { keepsColours_ = false; }
  // The line's colours, a Colour byte for each of its characters.
  std::string LineColours(int line) const {
    JoinPieces(line);
    return lines_.lines[line].Colours();
  }

  // The line's current version; from now on its edits are recorded, so that
  // LineAtVersion can give this text back after later edits.
  LineVersion TakeVersion(int line);
  // The line's text at a version taken earlier (its current text for a later one).
  std::string LineAtVersion(int line, LineVersion version) const {
    JoinPieces(line);
    return TextAtVersion(lines_.lines[line], version);
  }
  // Whether a version taken earlier is the line's text as it stands, which Line reads
  // without a copy.
  bool IsCurrentVersion(int line, LineVersion version) const {
    return korvante::IsCurrentVersion(lines_.lines[line], version);
  }
  // A number that stays the same while a long line held in pieces is not changed, so
  // that what an operation learnt of such a line can be kept from one edit to the next;
  // 0 for any other line, whose reading costs little.
  std::uint64_t LineStamp(int line) const {
    return lines_.lines[line].pieced ? pieces_.find(line)->second.stamp : 0;
  }
  // Forgets the versions of lines from first on: nothing may read them any more.
  void ForgetVersions(int first = 0);
  // The same for one line.
  void ForgetLineVersions(int line);

  // Between BeginUpdate and the matching EndUpdate changes are gathered and reported
  // once; outside an update each change is reported at once.
  void BeginUpdate() { ++updateDepth_; }
  void EndUpdate();
  void SetObserver(std::function<void(const TextChange&)> observer) {
    observer_ = std::move(observer);
  }

 private:
  // A long line under edit: its text (and its colours, when it has any) in pieces, with a
  // Fenwick tree of the pieces' lengths, so that finding a column costs log(pieces) and
  // an edit costs its piece. A piece that grows past twice kPieceSize is cut in two.
  struct PiecedLine {
    std::vector<std::string> texts;
    std::vector<std::string> colours;  // one per piece, or none for an uncoloured line
    std::vector<Position> lengths;     // a FenwickTree of the pieces' lengths
    Position length = 0;
    std::uint64_t stamp = 0;
  };
  struct PieceAt {
    std::size_t piece;
    std::size_t offset;
  };
  void HoldInPieces(int line);
  // Writes a line held in pieces back into its text (any other line is left as it is).
  void JoinPieces(int line) const {
    if (lines_.lines[line].pieced) JoinHeldPieces(line);
  }
  void JoinHeldPieces(int line) const;
  void JoinAllPieces() const;
  static PieceAt Locate(const PiecedLine& line, std::size_t column);
  void ReplaceInPieces(PiecedLine& line, std::size_t column, std::size_t count, std::string_view text,
                       char colour);
  static void CutPiece(PiecedLine& line, std::size_t piece);
  void SplitLine(int index, std::size_t column, std::size_t count, std::string_view text, char colour);
  // The colour and the character at a column of a line, read through its pieces.
  char ColourInLine(int line, std::size_t column) const;
  char CharInLine(int line, std::size_t column) const;
  void RebuildIndex();
  void AddToIndex(int line, Position delta);
  void Record(int line, Position column, Position removed, std::string_view inserted);
  void MarkLine(int line);
  // Reports what changed, unless an update gathers it: most edits come within one.
  void Changed() {
    if (updateDepth_ == 0) Notify();
  }
  void Notify();

  // Joining a line's pieces changes how the text is held, never the text itself, so the
  // const readers may do it.
  mutable TextLines lines_;
  mutable std::unordered_map<int, PiecedLine> pieces_;
  std::uint64_t lastStamp_ = 0;
  std::vector<Position> tree_;  // a FenwickTree of line lengths plus their breaks
  int updateDepth_ = 0;
  bool keepsColours_ = true;
  TextChange pending_;  // gathered only for an observer
  std::function<void(const TextChange&)> observer_;
};

}  // namespace korvante
