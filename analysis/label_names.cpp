// The label-name rule and the scan for labels the source defines.
#include "analysis/label_names.h"

#include <algorithm>
#include <memory>
#include <string>

#include "model/text.h"

namespace korvante {

namespace {

bool IsLabelBodyChar(char c) {
  return IsAsciiLetter(c) || IsDigit(c) || c == '-' || std::string_view("#@/_$").find(c) !=
                                                            std::string_view::npos;
}

// The statement after the number field begins with END-DEFINE. Blanks after the word
// need no trimming: one inside its ten characters makes them differ either way.
bool IsEndOfDataDefinition(std::string_view line) {
  constexpr std::string_view kEnd = "END-DEFINE";
  std::size_t start = 4;
  while (start < line.size() && IsTrimmed(line[start])) ++start;
  if (line.size() - std::min(start, line.size()) < kEnd.size()) return false;
  return UpperAscii(line[start]) == kEnd.front() &&
         EqualsIgnoreCase(line.substr(start, kEnd.size()), kEnd);
}

// The label a line defines as the first word of its statement, upper-cased, or "".
std::string LabelDefinedBy(std::string_view line) {
  constexpr std::size_t kEarliestStart = 5;
  std::size_t stop = line.find(". ");
  if (stop == std::string::npos) {
    if (line.empty() || line.back() != '.') return {};
    stop = line.size() - 1;
  }
  std::size_t start = stop;
  if (stop > kEarliestStart) {
    start = kEarliestStart;
    for (std::size_t i = stop; i > kEarliestStart; --i) {
      if (line[i - 1] == ' ') {
        start = i;
        break;
      }
    }
  }
  std::string candidate = UpperCase(line.substr(start, stop - start + 1));
  if (!IsValidLabel(candidate)) return {};
  for (std::size_t i = kEarliestStart; i < start; ++i)
    if (line[i] != ' ' && line[i] != '*') return {};
  return candidate;
}

}  // namespace

bool IsValidLabel(std::string_view text) {
  if (text.empty() || text.back() != '.') return false;
  for (std::size_t i = 1; i + 1 < text.size(); ++i)
    if (!IsLabelBodyChar(text[i])) return false;
  char first = text.front();
  return IsAsciiLetter(first) || first == '#' || first == '+';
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
    std::string label = LabelDefinedBy(lines[i]);
    if (label.empty()) continue;
    auto number = std::make_unique<StringWrapper>();
    number->AddPiece(std::string(lines[i].substr(0, 4)));
    // A label defined again keeps its place and takes the later line's number.
    conversion.existingLabels.Add(label);
    conversion.existingLabels.SetObject(label, std::move(number));
  }
  conversion.definedLabelCount = conversion.existingLabels.Count();
}

}  // namespace korvante
