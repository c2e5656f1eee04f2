// The label-name rule and the scan for labels the source defines.
#include "analysis/label_names.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "model/text.h"

namespace korvante {

namespace {

// Letters, digits and "-#@/_$": the characters a label may hold after its first, looked
// up in a table since every line's first word is tried as a label.
constexpr std::array<bool, 256> kLabelBody = [] {
  std::array<bool, 256> body{};
  for (int c = 0; c < 256; ++c) body[c] = IsAsciiLetter(char(c)) || IsDigit(char(c));
  for (char c : std::string_view("-#@/_$")) body[static_cast<unsigned char>(c)] = true;
  return body;
}();

bool IsLabelBodyChar(char c) { return kLabelBody[static_cast<unsigned char>(c)]; }
bool IsLabelFirstChar(char c) { return IsAsciiLetter(c) || c == '#' || c == '+'; }

// The statement after the number field begins with END-DEFINE. Blanks after the word
// need no trimming: one inside its ten characters makes them differ either way.
bool IsEndOfDataDefinition(std::string_view line) {
  constexpr std::string_view kEnd = "END-DEFINE";
  std::size_t start = 4;
  while (start < line.size() && IsTrimmed(line[start])) ++start;
  if (line.size() - std::min(start, line.size()) < kEnd.size()) return false;
  return UpperAscii(line[start]) == kEnd.front() && EqualsIgnoreCase(line.substr(start, kEnd.size()), kEnd);
}

// The label a line defines, upper-cased, or "": the first word of its statement, when
// only blanks and asterisks stand between the number field and it and a blank before
// it, and its full stop is the line's first one followed by a blank or the line's end.
std::string LabelDefinedBy(std::string_view line) {
  constexpr std::size_t kEarliestStart = 5;
  // Most lines hold no full stop after the number field: one search turns them away.
  if (line.find('.', kEarliestStart) == std::string_view::npos) return {};
  std::size_t start = kEarliestStart;
  while (start < line.size() && (line[start] == ' ' || line[start] == '*')) ++start;
  if (start >= line.size() || !IsLabelFirstChar(line[start])) return {};
  if (start > kEarliestStart && line[start - 1] != ' ') return {};
  std::size_t stop = start + 1;
  while (stop < line.size() && IsLabelBodyChar(line[stop])) ++stop;
  if (stop == line.size() || line[stop] != '.') return {};
  if (stop + 1 < line.size() && line[stop + 1] != ' ') return {};
  // Only the number field, before the blanks and the word, can hold a full stop and blank.
  if (line.substr(0, kEarliestStart + 1).find(". ") != std::string_view::npos) return {};
  return UpperCase(line.substr(start, stop - start + 1));
}

// An existing label's object: the number field of the line that defines it.
std::unique_ptr<StringWrapper> LineNumberOf(std::string_view line) {
  auto number = std::make_unique<StringWrapper>();
  number->AddPiece(std::string(line.substr(0, 4)));
  return number;
}

}  // namespace

bool IsValidLabel(std::string_view text) {
  if (text.empty() || text.back() != '.') return false;
  for (std::size_t i = 1; i + 1 < text.size(); ++i)
    if (!IsLabelBodyChar(text[i])) return false;
  return IsLabelFirstChar(text.front());
}

void CollectExistingLabels(Conversion& conversion) {
  conversion.existingLabels.Clear();
  const auto& lines = conversion.sourceLines;
  std::size_t first = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (IsEndOfDataDefinition(lines[i])) {
      first = i + 1;
      break;
    }
  }
  for (std::size_t i = first; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    std::string label = LabelDefinedBy(line);
    if (label.empty()) continue;
    // A label defined again keeps its place and takes the later line's number.
    if (!conversion.existingLabels.Add(label, LineNumberOf(line)))
      conversion.existingLabels.SetObject(label, LineNumberOf(line));
  }
  conversion.definedLabelCount = conversion.existingLabels.Count();
}

}  // namespace korvante
