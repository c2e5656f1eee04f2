// Label generation: statement words, the longest keyword, and lowest-free numbering.
#include "templates/label_generation.h"

#include <algorithm>
#include <vector>

#include "platform/text.h"

namespace korvante {

namespace {

constexpr auto npos = std::string_view::npos;

// The value of a statement whose keyword takes up every word.
constexpr std::string_view kNoValue = "@@@@@@@@@";

// The line without its number field and the blanks and asterisks after it, trimmed.
std::string_view StatementText(std::string_view line) {
  constexpr std::size_t kNumberField = 5;
  line.remove_prefix(std::min(kNumberField, line.size()));
  std::size_t start = line.find_first_not_of(" *");
  return start == npos ? std::string_view() : TrimView(line.substr(start));
}

bool IsWholeNumber(std::string_view word) {
  auto value = StrToInt(word);
  return value && *value >= 0;
}

// The words between blanks and brackets, whole numbers left out.
std::vector<std::string_view> StatementWords(std::string_view text) {
  constexpr std::string_view kSeparators = " ()";
  std::vector<std::string_view> words;
  words.reserve(8);
  std::size_t start = text.find_first_not_of(kSeparators);
  while (start != npos) {
    std::size_t end = text.find_first_of(kSeparators, start);
    std::string_view word = text.substr(start, end == npos ? npos : end - start);
    if (!IsWholeNumber(word)) words.push_back(word);
    start = text.find_first_not_of(kSeparators, end);
  }
  return words;
}

// A component's width: its third character, 3 when that is not a digit.
std::size_t ComponentWidth(const std::string& piece) {
  constexpr std::size_t kDefaultWidth = 3;
  return piece.size() >= 3 && IsDigit(piece[2]) ? std::size_t(piece[2] - '0') : kDefaultWidth;
}

// What of the value goes into the template's labels: its widest value component's
// share, nothing when it has none.
std::string_view ValueAsCut(const StringWrapper& templ, std::string_view value) {
  std::size_t width = 0;
  for (int i = 0; i < StringWrapper::kCapacity; ++i) {
    const std::string& piece = templ.GetPiece(i);
    if (piece.empty()) break;
    if (piece.starts_with("*V")) width = std::max(width, ComponentWidth(piece));
  }
  return value.substr(0, width);
}

}  // namespace

std::string BuildLabel(const StringWrapper& templ, std::string_view value, int number) {
  std::string label;
  for (int i = 0; i < StringWrapper::kCapacity; ++i) {
    const std::string& piece = templ.GetPiece(i);
    if (piece.empty()) break;
    if (!piece.starts_with('*')) {
      label += piece;
      continue;
    }
    std::size_t width = ComponentWidth(piece);
    char kind = piece.size() >= 2 ? piece[1] : '\0';
    if (kind == 'S') {
      std::string digits = std::to_string(number);
      if (digits.size() < width) label.append(width - digits.size(), '0');
      label += digits;
    } else if (kind == 'V') {
      label += value.substr(0, width);
    }
  }
  return label + '.';
}

int NumberingHint::StartFor(const StringWrapper& templ, std::string_view value) const {
  auto found = next_.find(std::pair(&templ, std::string(ValueAsCut(templ, value))));
  return found == next_.end() ? 1 : found->second;
}

void NumberingHint::Remember(const StringWrapper& templ, std::string_view value, int number) {
  next_[std::pair(&templ, std::string(ValueAsCut(templ, value)))] = number;
}

std::string GenerateLabel(const TemplateList& table, const LabelList& existingLabels,
                          std::string_view sourceLine, NumberingHint* hint) {
  std::vector<std::string_view> words = StatementWords(StatementText(sourceLine));
  if (words.empty()) return {};
  int entry = table.IndexOf(words[0]);
  if (entry < 0) return {};

  std::string keyword(words[0]);
  std::size_t used = 1;
  for (; used < words.size(); ++used) {
    std::string longer = keyword + ' ' + std::string(words[used]);
    int found = table.IndexOf(longer);
    if (found < 0) break;
    keyword = std::move(longer);
    entry = found;
  }
  std::string_view value = used < words.size() ? words[used] : kNoValue;

  // Every accepted template has a sequence component, so each number gives a new label.
  const StringWrapper& templ = *table.ObjectAt(entry);
  for (int number = hint ? hint->StartFor(templ, value) : 1;; ++number) {
    std::string label = BuildLabel(templ, value, number);
    if (existingLabels.Contains(label)) continue;
    if (hint) hint->Remember(templ, value, number);
    return label;
  }
}

}  // namespace korvante
