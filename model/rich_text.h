// RichText: the model behind the source view. It holds SourceText as lines, each
// followed by a CR LF line break, with a colour per character. Positions count from 0
// and a line break counts as two characters, so the line index of a position is the
// number of line breaks before it. Lines are kept with a Fenwick tree of their lengths:
// position to line and back cost log(lines), an edit inside a line costs that line. The
// edits of a long line, which go left to right as an Apply walks the references on it,
// are gathered into the line's new text instead, which is written out once when the line
// is next read whole or an edit goes back along it: any number of them costs the line
// once.
// Positions are 64-bit, so no text that fits in memory can overflow them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
// when there are any, in a list of their own: a history costs as little as it can.
class LineHistory {
 public:
  struct Edit {
    Position column;
    Position removed;
    std::string inserted;
  };
  explicit LineHistory(std::string base, Edit first) : base_(std::move(base)), first_(std::move(first)) {}
  LineHistory(const LineHistory& other)
      : base_(other.base_),
        first_(other.first_),
        later_(other.later_ ? std::make_unique<std::vector<Edit>>(*other.later_) : nullptr) {}
  const std::string& Base() const { return base_; }  // the text before the first edit
  std::size_t Count() const { return 1 + (later_ ? later_->size() : 0); }
  const Edit& At(std::size_t i) const { return i == 0 ? first_ : (*later_)[i - 1]; }
  void Add(Edit edit) {
    if (!later_) later_ = std::make_unique<std::vector<Edit>>();
    later_->push_back(std::move(edit));
  }

 private:
  std::string base_;
  Edit first_;
  std::unique_ptr<std::vector<Edit>> later_;
};

// A line's colours: a Colour byte for each of its characters behind one pointer, or none
// while every character has the default colour, as most lines keep. The line holds its
// length, so the colours need not: every call says how long the line is.
class ColourBytes {
 public:
  ColourBytes() = default;
  // One colour per byte of bytes, none for no bytes.
  explicit ColourBytes(std::string_view bytes);
  // The colours of a line of length characters, held apart from these.
  ColourBytes Copy(std::size_t length) const {
    return bytes_ ? ColourBytes(std::string_view(bytes_.get(), length)) : ColourBytes();
  }
  bool Empty() const { return !bytes_; }
  const char* Data() const { return bytes_.get(); }  // null while Empty
  Colour At(std::size_t column) const {
    return bytes_ ? static_cast<Colour>(bytes_[column]) : Colour::Default;
  }
  // The colours of a line of length characters, one byte each.
  std::string Bytes(std::size_t length) const;
  // Colours the characters from begin to end of a line of length characters.
  void Fill(std::size_t length, std::size_t begin, std::size_t end, Colour colour);
  // In a line of length characters, the count colours at column become inserted ones of
  // colour.
  void Replace(std::size_t length, std::size_t column, std::size_t count, std::size_t inserted, Colour colour);

 private:
  std::unique_ptr<char[]> bytes_;
};

// One line: its characters, their colours, and its history.
struct TextLine {
  TextLine() = default;
  TextLine(TextLine&&) = default;
  TextLine& operator=(TextLine&&) = default;
  // A copy holds colours and a history of its own.
  TextLine(const TextLine& other)
      : text(other.text),
        colours(other.colours.Copy(other.text.size())),
        history(other.history ? std::make_unique<LineHistory>(*other.history) : nullptr),
        versioned(other.versioned) {}
  TextLine& operator=(const TextLine& other) { return *this = TextLine(other); }

  std::string text;
  ColourBytes colours;
  std::unique_ptr<LineHistory> history;
  bool versioned = false;  // a version was taken: edits are recorded
};

// The line's text at a version taken earlier (its current text for a later one).
std::string TextAtVersion(const TextLine& line, LineVersion version);
// The line keeps no earlier versions from now on: every row showing it reads it anew.
void ForgetVersions(TextLine& line);

class RichText {
 public:
  static constexpr std::string_view kLineBreak = "\r\n";

  // Replaces the whole text: each line followed by CR LF, every character uncoloured. The
  // lines' strings are taken over; a caller that keeps its lines passes a copy.
  void SetLines(std::vector<std::string> lines);
  // Replaces the whole text by lines with their colours and histories.
  void SetTextLines(std::vector<TextLine> lines);
  // Hands the lines over and leaves the text empty, without a notification; the caller
  // gives them back (changed) with SetTextLines.
  std::vector<TextLine> TakeTextLines();
  // A copy of the lines with their colours and histories, for SetTextLines to bring
  // the text back as it stands now.
  std::vector<TextLine> CopyTextLines() const {
    WriteOutGathered();
    return lines_;
  }
  // About how many bytes the lines take, their colours and histories included.
  std::size_t MemoryBytes() const;
  void Clear() { SetLines({}); }

  std::string Text() const;
  Position Length() const;
  // The lines of the text; the empty remainder after the last line break is no line.
  int LineCount() const { return static_cast<int>(lines_.size()); }
  const std::string& Line(int line) const {
    WriteOutGathered(line);
    return lines_[line].text;
  }
  Position LineLength(int line) const;
  // Up to length characters of a line from column on, read without writing out the
  // gathered edits of the line.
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
    WriteOutGathered(line);
    return lines_[line].colours.Bytes(lines_[line].text.size());
  }

  // The line's current version; from now on its edits are recorded, so that
  // LineAtVersion can give this text back after later edits.
  LineVersion TakeVersion(int line);
  // The line's text at a version taken earlier (its current text for a later one).
  std::string LineAtVersion(int line, LineVersion version) const {
    WriteOutGathered(line);
    return TextAtVersion(lines_[line], version);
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
  // The new text of a line that edits going left to right are being gathered into: the
  // line's text up to the end of the last edit, with its colours when the line has them.
  // The rest of the line is the line's stored text from read on. Characters removed
  // behind the last edit, as the blanks a lengthened line gives back around its comment,
  // widen a hole in place until the line is written out, so that removing them again and
  // again at the same place moves nothing.
  struct GatheredLine {
    int line = -1;
    std::string text;
    std::string colours;
    std::size_t read = 0;
    std::size_t holeAt = 0;  // text[holeAt, holeAt + hole) is removed
    std::size_t hole = 0;
    std::size_t Size() const { return text.size() - hole; }
    std::size_t Index(std::size_t column) const { return column < holeAt ? column : column + hole; }
  };
  void WriteOutGathered() const;
  // The same only when line is the one gathered into.
  void WriteOutGathered(int line) const {
    if (line == gathered_.line) WriteOutGathered();
  }
  void Gather(TextLine& line, std::size_t column, std::size_t count, std::string_view text, char colour);
  void ReplaceInPlace(TextLine& line, std::size_t column, std::size_t count, std::string_view text, char colour);
  void SplitLine(int index, std::size_t column, std::size_t count, std::string_view text, char colour);
  // The colour and the character at a column of a line as it stands, gathered edits included.
  char ColourInLine(int line, std::size_t column) const;
  char CharInLine(int line, std::size_t column) const;
  void RebuildIndex();
  void AddToIndex(int line, Position delta);
  void Record(TextLine& line, Position column, Position removed, std::string_view inserted);
  void MarkLine(int line);
  void Changed();

  // Writing out the gathered line changes how the text is held, never the text itself,
  // so the const readers may do it.
  mutable std::vector<TextLine> lines_;
  mutable GatheredLine gathered_;
  std::vector<Position> tree_;  // a FenwickTree of line lengths plus their breaks
  int updateDepth_ = 0;
  bool keepsColours_ = true;
  TextChange pending_;  // gathered only for an observer
  std::function<void(const TextChange&)> observer_;
};

}  // namespace korvante
