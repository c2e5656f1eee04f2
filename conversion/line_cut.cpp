// The geometry of one split line.
#include "conversion/line_cut.h"

#include "model/text.h"

namespace korvante {

namespace {
constexpr int kStarColumn = 5;  // column 6, counted from 0
}  // namespace

int LineNumberField(std::string_view line) {
  return StrToIntDef(line.substr(0, kLineNumberLength), -1);
}

std::optional<LineCut> CutAfterLabel(std::string_view text, int line, Position labelColumn) {
  if (labelColumn < kLineNumberLength || labelColumn >= static_cast<Position>(text.size())) return std::nullopt;
  auto blank = text.find(' ', static_cast<std::size_t>(labelColumn));
  if (blank == std::string_view::npos) return std::nullopt;
  return LineCut{line, labelColumn, static_cast<Position>(blank)};
}

std::string NewLinePrefix(std::string_view text, const LineCut& cut, int number) {
  std::string indent(static_cast<std::size_t>(cut.labelColumn - kLineNumberLength), ' ');
  if (indent.size() >= 2 && text.size() > kStarColumn && text[kStarColumn] == '*') indent[1] = '*';
  return FourDigits(number) + indent;
}

CutPlace PlaceAfterCut(const LineCut& cut, Position column) {
  if (column <= cut.labelColumn) return {0, column};
  // The break, the number and the indent come in for the one blank: labelColumn + 1.
  Position moved = column + cut.labelColumn + 1;
  Position newLineStart = cut.blankColumn + 2;
  if (moved < newLineStart) return {0, moved};
  return {1, moved - newLineStart};
}

}  // namespace korvante
