// One linear pass finds the references; a hash of line numbers finds their statements.
#include "analysis/reference_scan.h"

#include <array>
#include <unordered_map>

#include "platform/text.h"

namespace korvante {

namespace {

constexpr int kNumberLength = 4;

bool IsReferenceCandidate(std::string_view candidate) {
  if (candidate.size() != kNumberLength) return false;
  for (char c : candidate)
    if (!IsDigit(c)) return false;
  return candidate != "0000";
}

std::string_view FirstWord(std::string_view text) {
  return text.substr(0, text.find(' '));
}

// The first line of the source view that begins with each four characters. Keys are
// digits only, so letter case plays no part in the look-up.
std::unordered_map<std::string, int> FirstLineByNumber(const RichText& text) {
  std::unordered_map<std::string, int> lines;
  lines.reserve(static_cast<std::size_t>(text.LineCount()));
  for (int i = 0; i < text.LineCount(); ++i) {
    const std::string& line = text.Line(i);
    if (line.size() >= kNumberLength) lines.try_emplace(line.substr(0, kNumberLength), i);
  }
  return lines;
}

void FillReferenceGrid(Workspace& ws, const std::vector<ReferenceEntry>& entries) {
  RichText& text = ws.sourceText;
  StringGrid& grid = ws.refGrid;
  grid.SetRowCount(1);
  grid.Label(0) = "Label";
  grid.Code(0) = "Source Code";
  std::size_t rows = 1;
  for (const auto& entry : entries) rows += 1 + entry.positions.size();
  grid.Reserve(static_cast<int>(rows));
  auto firstLine = FirstLineByNumber(text);
  for (const auto& entry : entries) {
    auto found = firstLine.find(entry.key);
    if (found == firstLine.end()) continue;
    int line = found->second;
    const std::string& lineText = text.Line(line);
    std::string_view statement = TrimView(std::string_view(lineText).substr(StatementStart(lineText)));
    if (!IsReferableStatement(statement)) continue;

    ++ws.referencedStatementCount;
    int start = text.LineStart(line);
    text.SetColour(start, kNumberLength, Colour::Blue);
    grid.Append({entry.key, ws.sourceLines[line], line, 0});
    for (int q : entry.positions) {
      text.SetColour(q, kNumberLength, Colour::Red);
      int refLine = text.LineOfPosition(q);
      grid.Append({"", ws.sourceLines[refLine], refLine, q - text.LineStart(refLine)});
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

std::vector<ReferenceEntry> FindReferences(std::string_view text) {
  std::vector<ReferenceEntry> entries;
  std::unordered_map<std::string, std::size_t> entryOf;
  const std::size_t n = text.size();
  std::size_t terminator = 0;  // the nearest ")" or "/" after the current "(", when ahead
  std::size_t p = text.find('(');
  while (p != std::string_view::npos) {
    if (terminator <= p) {
      terminator = text.find_first_of(")/", p + 1);
      if (terminator == std::string_view::npos) break;
    }
    std::size_t q = p + 1;
    while (q < terminator && text[q] == ' ') ++q;
    std::string_view candidate = text.substr(q, terminator - q);
    if (IsReferenceCandidate(candidate)) {
      auto [at, added] = entryOf.try_emplace(std::string(candidate), entries.size());
      if (added) entries.push_back({std::string(candidate), {}});
      entries[at->second].positions.push_back(static_cast<int>(q));
    }
    p = q + 1 < n ? text.find('(', q + 1) : std::string_view::npos;
  }
  return entries;
}

void ScanReferences(Workspace& ws) {
  std::string joined;
  for (const auto& line : ws.sourceLines) {
    joined += line;
    joined += RichText::kLineBreak;
  }
  auto entries = FindReferences(joined);
  if (entries.empty()) return;
  ws.sourceText.BeginUpdate();
  FillReferenceGrid(ws, entries);
  ws.sourceText.SetCaret(0);
  ws.sourceText.EndUpdate();
}

}  // namespace korvante
