// One linear pass finds the references; a hash of line numbers finds their statements.
#include "analysis/reference_scan.h"

#include <array>

#include "model/text.h"

namespace korvante {

namespace {

constexpr int kNumberLength = 4;

bool IsReferenceCandidate(std::string_view candidate) {
  if (candidate.size() != kNumberLength) return false;
  for (char c : candidate)
    if (!IsDigit(c)) return false;
  return candidate != "0000";
}

// A line number of four decimal digits as an index from 0 to 9999, or -1.
int NumberIndex(std::string_view text) {
  if (text.size() < kNumberLength) return -1;
  int value = 0;
  for (std::size_t i = 0; i < kNumberLength; ++i) {
    if (!IsDigit(text[i])) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}
constexpr int kNumberCount = 10000;

std::string_view FirstWord(std::string_view text) {
  return text.substr(0, text.find(' '));
}

// The first line of the source view that begins with each four-digit number, -1 where
// none does. References are digits only, so letter case plays no part in the look-up.
std::vector<int> FirstLineByNumber(const RichText& text) {
  std::vector<int> lines(kNumberCount, -1);
  for (int i = text.LineCount() - 1; i >= 0; --i) {
    int number = NumberIndex(text.Line(i));
    if (number >= 0) lines[number] = i;
  }
  return lines;
}

void FillReferenceGrid(Conversion& conversion, const std::vector<ReferenceEntry>& entries) {
  RichText& text = conversion.sourceText;
  StringGrid& grid = conversion.refGrid;
  grid.SetRowCount(1);
  grid.SetHeading("Label", "Source Code");
  std::size_t rows = 1;
  for (const auto& entry : entries) rows += 1 + entry.places.size();
  grid.Reserve(static_cast<int>(rows));
  auto firstLine = FirstLineByNumber(text);
  for (const auto& entry : entries) {
    int line = firstLine[NumberIndex(entry.key)];
    if (line < 0) continue;
    const std::string_view lineText = text.Line(line);
    std::string_view statement = TrimView(lineText.substr(StatementStart(lineText)));
    if (!IsReferableStatement(statement)) continue;

    ++conversion.referencedStatementCount;
    text.SetColourInLine(line, 0, kNumberLength, Colour::Blue);
    grid.Append({entry.key, line, 0, text.TakeVersion(line)});
    for (const ReferencePlace& place : entry.places) {
      text.SetColourInLine(place.line, place.column, kNumberLength, Colour::Red);
      grid.Append({"", place.line, place.column, text.TakeVersion(place.line)});
    }
  }
}

}  // namespace

std::size_t StatementStart(std::string_view line) {
  std::size_t i = kNumberLength;
  while (i < line.size() && (line[i] == ' ' || line[i] == '*')) ++i;
  while (i < line.size() && IsTrimmed(line[i])) ++i;
  return i < line.size() ? i : line.size();
}

bool IsReferableStatement(std::string_view statement) {
  static constexpr std::array<std::string_view, 9> kKeywords = {
      "FIND", "FOR", "GET", "READ", "HISTOGRAM", "REPEAT", "SETTIME", "SORT", "STORE"};
  std::string first = UpperCase(FirstWord(statement));
  for (auto keyword : kKeywords)
    if (first == keyword) return true;
  if (first != "CALL" || first.size() == statement.size()) return false;
  std::string second = UpperCase(FirstWord(TrimView(statement.substr(first.size() + 1))));
  return second == "FILE" || second == "LOOP";
}

namespace {

// A reference is a "(", blanks, four digits and the ")" or "/" that is the first of
// either after the "(". Blanks and digits are neither, so that terminator must follow
// the digits at once and every reference lies within one line; a text whose last "("
// has no terminator after it anywhere ends with no reference after that "(" either.
// found(line, column, digits) is called for each, in text order.
template <class LineAt, class Found>
void ForEachReference(std::size_t lineCount, LineAt lineAt, Found found) {
  for (std::size_t l = 0; l < lineCount; ++l) {
    const std::string_view text = lineAt(l);
    for (std::size_t p = text.find('('); p != std::string_view::npos;) {
      std::size_t q = p + 1;
      while (q < text.size() && text[q] == ' ') ++q;
      std::string_view candidate = text.substr(q, kNumberLength);
      const std::size_t end = q + kNumberLength;
      if (end < text.size() && (text[end] == ')' || text[end] == '/') && IsReferenceCandidate(candidate))
        found(l, q, candidate);
      // The search goes on after q, so a "(" right after the "(" is passed over.
      p = q + 1 < text.size() ? text.find('(', q + 1) : std::string_view::npos;
    }
  }
}

template <class LineAt>
std::vector<ReferenceEntry> FindReferencesIn(std::size_t lineCount, LineAt lineAt) {
  std::vector<ReferenceEntry> entries;
  std::vector<int> entryOf(kNumberCount, -1);  // index into entries by number
  ForEachReference(lineCount, lineAt, [&](std::size_t line, std::size_t column, std::string_view digits) {
    int& entry = entryOf[NumberIndex(digits)];
    if (entry < 0) {
      entry = static_cast<int>(entries.size());
      entries.push_back({std::string(digits), {}});
    }
    entries[entry].places.push_back({static_cast<int>(line), static_cast<Position>(column)});
  });
  return entries;
}

auto LineOf(const RichText& text) {
  return [&text](std::size_t l) { return text.Line(static_cast<int>(l)); };
}

}  // namespace

std::vector<ReferenceEntry> FindReferences(const std::vector<std::string_view>& lines) {
  return FindReferencesIn(lines.size(), [&](std::size_t l) { return lines[l]; });
}

std::vector<ReferenceEntry> FindReferences(const RichText& text) {
  return FindReferencesIn(static_cast<std::size_t>(text.LineCount()), LineOf(text));
}

std::vector<int> LinesWithReferences(const RichText& text) {
  std::vector<int> lines;
  ForEachReference(static_cast<std::size_t>(text.LineCount()), LineOf(text),
                   [&lines](std::size_t found, std::size_t, std::string_view) {
                     const int line = static_cast<int>(found);
                     if (lines.empty() || lines.back() != line) lines.push_back(line);
                   });
  return lines;
}

void ScanReferences(Conversion& conversion) {
  // A shown source's lines are the view's, which may hold them alone (a command-line
  // run hands SourceLines over); the lines of one not shown are only in SourceLines.
  auto entries = conversion.isNumberedSource ? FindReferences(conversion.sourceText) : FindReferences(conversion.sourceLines);
  if (entries.empty()) return;
  conversion.sourceText.BeginUpdate();
  FillReferenceGrid(conversion, entries);
  conversion.sourceText.EndUpdate();
}

}  // namespace korvante
