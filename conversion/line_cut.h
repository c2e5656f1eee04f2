// Where a split cuts a labelled statement's line, what the new line starts with, and
// where a position on the cut line ends up.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/rich_text.h"

namespace korvante {

// The line number field: a line's first four characters. No split or renumbering writes
// a number that does not fit it.
inline constexpr int kLineNumberLength = 4;
inline constexpr int kHighestLineNumber = 9999;

// A line's first four characters as a whole number; -1 when they are not one.
int LineNumberField(std::string_view line);

// A split turns the first blank after a statement's label into a line break.
struct LineCut {
  int line;              // the statement's line index
  Position labelColumn;  // where its label starts
  Position blankColumn;  // the blank after the label
};

// The cut of a line whose label starts at labelColumn; none when the label does not
// stand after the number field or no blank follows it on that line.
std::optional<LineCut> CutAfterLabel(std::string_view text, int line, Position labelColumn);

// The start of the new line: its number and blanks up to the label's column, so that the
// statement stands under its label. A "*" in column 6 of the cut line stays in column 6.
std::string NewLinePrefix(std::string_view text, const LineCut& cut, int number);

// A position of the cut line after the split: on the cut line (lineOffset 0) or on the
// new line (1). Positions after the label move by the characters the split adds.
struct CutPlace {
  int lineOffset;
  Position column;
};
CutPlace PlaceAfterCut(const LineCut& cut, Position column);

}  // namespace korvante
