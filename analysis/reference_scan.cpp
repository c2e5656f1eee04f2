// One linear pass finds the references; a hash of line numbers finds their statements.
#include "analysis/reference_scan.h"

#include <algorithm>
#include <array>

#include "model/text.h"

namespace korvante {

namespace {

constexpr int kNumberLength = 4;

// A line number of four decimal digits as an index from 0 to 9999, or -1. Read on
// every line, so the four digits are spelt out.
int NumberIndex(std::string_view text) {
  if (text.size() < kNumberLength) return -1;
  const unsigned d0 = static_cast<unsigned char>(text[0]) - unsigned{'0'};
  const unsigned d1 = static_cast<unsigned char>(text[1]) - unsigned{'0'};
  const unsigned d2 = static_cast<unsigned char>(text[2]) - unsigned{'0'};
  const unsigned d3 = static_cast<unsigned char>(text[3]) - unsigned{'0'};
  if (d0 > 9 || d1 > 9 || d2 > 9 || d3 > 9) return -1;
  return static_cast<int>(((d0 * 10 + d1) * 10 + d2) * 10 + d3);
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

void FillReferenceGrid(Conversion& conversion, const References& references) {
  RichText& text = conversion.sourceText;
  StringGrid& grid = conversion.refGrid;
  grid.SetRowCount(1);
  grid.SetHeading("Label", "Source Code");
  grid.Reserve(static_cast<int>(1 + references.size() + references.PlaceCount()));
  auto firstLine = FirstLineByNumber(text);
  for (std::size_t e = 0; e < references.size(); ++e) {
    const ReferenceEntry entry = references[e];
    int line = firstLine[entry.number];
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
  const std::string_view first = FirstWord(statement);
  for (auto keyword : kKeywords)
    if (EqualsIgnoreCase(first, keyword)) return true;
  if (!EqualsIgnoreCase(first, "CALL") || first.size() == statement.size()) return false;
  const std::string_view second = FirstWord(TrimView(statement.substr(first.size() + 1)));
  return EqualsIgnoreCase(second, "FILE") || EqualsIgnoreCase(second, "LOOP");
}

References::References(const std::vector<Found>& found) {
  // Each number's entry, in order of first reference, counts its places; the counts
  // then give each entry its first place, and the places fill in text order.
  std::vector<int> entryOf(kNumberCount, -1);
  entries_.reserve(std::min(found.size(), std::size_t{kNumberCount}));
  for (const Found& reference : found) {
    int& entry = entryOf[reference.number];
    if (entry < 0) {
      entry = static_cast<int>(entries_.size());
      entries_.push_back({reference.number, 0, 0});
    }
    ++entries_[entry].count;
  }
  int first = 0;
  for (Entry& entry : entries_) {
    entry.first = first;
    first += entry.count;
    entry.count = 0;
  }
  places_.resize(found.size());
  for (const Found& reference : found) {
    Entry& entry = entries_[entryOf[reference.number]];
    places_[entry.first + entry.count++] = reference.place;
  }
}

ReferenceEntry References::operator[](std::size_t entry) const {
  const Entry& e = entries_[entry];
  return {e.number, FourDigits(e.number), std::span(places_).subspan(e.first, e.count)};
}

namespace {

// A reference is a "(", blanks, four digits and the ")" or "/" that is the first of
// either after the "(". Blanks and digits are neither, so that terminator must follow
// the digits at once and every reference lies within one line; a text whose last "("
// has no terminator after it anywhere ends with no reference after that "(" either.
// found(line, column, number) is called for each, in text order.
template <class LineAt, class Found>
void ForEachReference(std::size_t lineCount, LineAt lineAt, Found found) {
  for (std::size_t l = 0; l < lineCount; ++l) {
    const std::string_view text = lineAt(l);
    for (std::size_t p = text.find('('); p != std::string_view::npos;) {
      std::size_t q = p + 1;
      while (q < text.size() && text[q] == ' ') ++q;
      const std::size_t end = q + kNumberLength;
      if (end < text.size() && (text[end] == ')' || text[end] == '/')) {
        const int number = NumberIndex(text.substr(q, kNumberLength));
        if (number > 0) found(l, q, number);
      }
      // The search goes on after q, so a "(" right after the "(" is passed over.
      p = q + 1 < text.size() ? text.find('(', q + 1) : std::string_view::npos;
    }
  }
}

template <class LineAt>
References FindReferencesIn(std::size_t lineCount, LineAt lineAt) {
  std::vector<References::Found> found;
  ForEachReference(lineCount, lineAt, [&](std::size_t line, std::size_t column, int number) {
    found.push_back({number, {static_cast<int>(line), static_cast<Position>(column)}});
  });
  return References(found);
}

auto LineOf(const RichText& text) {
  return [&text](std::size_t l) -> std::string_view { return text.Line(static_cast<int>(l)); };
}

}  // namespace

References FindReferences(const std::vector<std::string_view>& lines) {
  return FindReferencesIn(lines.size(), [&](std::size_t l) -> std::string_view { return lines[l]; });
}

References FindReferences(const RichText& text) {
  return FindReferencesIn(static_cast<std::size_t>(text.LineCount()), LineOf(text));
}

std::vector<int> LinesWithReferences(const RichText& text) {
  std::vector<int> lines;
  ForEachReference(static_cast<std::size_t>(text.LineCount()), LineOf(text),
                   [&lines](std::size_t found, std::size_t, int) {
                     const int line = static_cast<int>(found);
                     if (lines.empty() || lines.back() != line) lines.push_back(line);
                   });
  return lines;
}

void ScanReferences(Conversion& conversion) {
  // A shown source's lines are the view's, which may hold them alone (a command-line
  // run hands SourceLines over); the lines of one not shown are only in SourceLines.
  const References references =
      conversion.isNumberedSource ? FindReferences(conversion.sourceText) : FindReferences(conversion.sourceLines);
  if (references.empty()) return;
  conversion.sourceText.BeginUpdate();
  FillReferenceGrid(conversion, references);
  conversion.sourceText.EndUpdate();
}

}  // namespace korvante
