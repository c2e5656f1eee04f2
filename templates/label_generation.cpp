// Label generation: statement words, the longest keyword, and lowest-free numbering.
#include "templates/label_generation.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "analysis/label_names.h"
#include "model/text.h"

namespace korvante {

namespace {

// The value of a statement whose keyword takes up every word.
constexpr std::string_view kNoValue = "@@@@@@@@@";

// The line without its number field and the blanks and asterisks after it, trimmed.
std::string_view StatementText(std::string_view line) {
  constexpr std::size_t kNumberField = 5;
  line.remove_prefix(std::min(kNumberField, line.size()));
  while (!line.empty() && (line.front() == ' ' || line.front() == '*')) line.remove_prefix(1);
  return TrimView(line);
}

bool IsWholeNumber(std::string_view word) {
  // Only these can begin an integer; most words are told apart by their first letter.
  const char first = word.front();
  if (!IsDigit(first) && first != '+' && first != '-' && first != '$' && first != 'x' && first != 'X') return false;
  auto value = StrToInt(word);
  return value && *value >= 0;
}

// Reads a statement's words between blanks and brackets one after another, whole
// numbers left out.
class StatementWords {
 public:
  explicit StatementWords(std::string_view text) : text_(text) {}
  // The next word, or "" after the last.
  std::string_view Next() {
    while (true) {
      std::size_t start = 0;
      while (start < text_.size() && IsSeparator(text_[start])) ++start;
      if (start == text_.size()) return {};
      std::size_t end = start + 1;
      while (end < text_.size() && !IsSeparator(text_[end])) ++end;
      std::string_view word = text_.substr(start, end - start);
      text_.remove_prefix(end);
      if (!IsWholeNumber(word)) return word;
    }
  }

 private:
  // Letters and digits lie above all three, so most characters take one comparison.
  static bool IsSeparator(char c) {
    return static_cast<unsigned char>(c) <= ')' && (c == ' ' || c == '(' || c == ')');
  }

  std::string_view text_;
};

// A component's width: its third character, 3 when that is not a digit.
constexpr std::size_t kWidestComponent = 9;  // a width is one digit
std::size_t ComponentWidth(const std::string& piece) {
  constexpr std::size_t kDefaultWidth = 3;
  return piece.size() >= 3 && IsDigit(piece[2]) ? std::size_t(piece[2] - '0') : kDefaultWidth;
}

// What of the value goes into the template's labels: its widest value component's
// share, nothing when it has none.
std::string_view ValueAsCut(const StringWrapper& templ, std::string_view value) {
  std::size_t width = 0;
  for (const std::string& piece : templ.pieces) {
    if (piece.empty()) break;
    if (piece.starts_with("*V")) width = std::max(width, ComponentWidth(piece));
  }
  return value.substr(0, width);
}

// The first template whose keyword is keyword, a blank and word, without regard to case,
// or -1: the longer keyword is compared in its parts, so it is never put together.
int IndexOfLonger(const TemplateList& table, std::string_view keyword, std::string_view word) {
  const std::size_t size = keyword.size() + 1 + word.size();
  for (int i = 0; i < table.Count(); ++i) {
    const std::string_view text = table.Text(i);
    if (text.size() == size && text[keyword.size()] == ' ' &&
        EqualsIgnoreCase(text.substr(0, keyword.size()), keyword) &&
        EqualsIgnoreCase(text.substr(keyword.size() + 1), word))
      return i;
  }
  return -1;
}

}  // namespace

std::string BuildLabel(const StringWrapper& templ, std::string_view value, int number) {
  std::string label;
  for (const std::string& piece : templ.pieces) {
    if (piece.empty()) break;
    if (!piece.starts_with('*')) {
      label += piece;
      continue;
    }
    std::size_t width = ComponentWidth(piece);
    char kind = piece.size() >= 2 ? piece[1] : '\0';
    if (kind == 'S') {
      char digits[16];
      const std::size_t length = static_cast<std::size_t>(std::to_chars(digits, std::end(digits), number).ptr - digits);
      if (length < width) label.append(width - length, '0');
      label.append(digits, length);
    } else if (kind == 'V') {
      label += value.substr(0, width);
    }
  }
  label += '.';
  return label;
}

std::size_t NumberingHint::KeyHash::operator()(const Key& key) const {
  std::size_t hash = std::hash<const StringWrapper*>()(key.templ);
  for (std::size_t i = 0; i < key.size; ++i) hash = (hash ^ static_cast<unsigned char>(key.cut[i])) * 1099511628211ull;
  return hash;
}

int& NumberingHint::Next(const StringWrapper& templ, std::string_view value) {
  const std::string_view cut = ValueAsCut(templ, value);
  static_assert(sizeof(Key::cut) == kWidestComponent);
  Key key{&templ, {}, static_cast<std::uint8_t>(cut.size())};
  std::copy(cut.begin(), cut.end(), key.cut.begin());  // the rest stays zeros
  return next_.try_emplace(key, 1).first->second;
}

std::string GenerateLabel(const TemplateList& table, const LabelList& existingLabels,
                          std::string_view sourceLine, NumberingHint* hint) {
  StatementWords words(StatementText(sourceLine));
  std::string_view word = words.Next();
  if (word.empty()) return {};
  int entry = table.IndexOf(word);
  if (entry < 0) return {};

  // The keyword grows by a word as long as the longer one names a template; the word
  // that ends it is the value.
  for (word = words.Next(); !word.empty(); word = words.Next()) {
    int found = IndexOfLonger(table, table.Text(entry), word);
    if (found < 0) break;
    entry = found;
  }
  std::string_view value = word.empty() ? kNoValue : word;

  // Every accepted template has a sequence component, so each number gives a new label.
  // The number adds only digits, so whether the label keeps the label rule depends on the
  // value alone: a value that brings in a character the rule refuses gives no label.
  const StringWrapper& templ = *table.ObjectAt(entry);
  int unhinted = 1;
  int& next = hint ? hint->Next(templ, value) : unhinted;
  for (int number = next;; ++number) {
    std::string label = BuildLabel(templ, value, number);
    if (existingLabels.Contains(label)) continue;
    if (!IsValidLabel(label)) return {};
    next = number + 1;  // the run takes this label
    return label;
  }
}

}  // namespace korvante
