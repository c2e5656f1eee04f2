#include "cli/unified_diff.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace korvante::cli {

namespace {

constexpr int kContext = 3;

// Each line with its line end; the last one may have none.
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

// Marks which lines of a are deleted and which lines of b inserted by a shortest edit
// script. Lines are compared as numbers, one per distinct text (0 to count - 1).
class LineComparison {
 public:
  LineComparison(const std::vector<int>& a, const std::vector<int>& b, int count)
      : deleted_(a.size()), inserted_(b.size()) {
    // A line with no equal on the other side is deleted or inserted in every edit
    // script; leaving those out first keeps sources that differ on every line (a line
    // end changed throughout) linear.
    std::vector<bool> inA(count), inB(count);
    for (int line : a) inA[line] = true;
    for (int line : b) inB[line] = true;
    Keep(a, inB, a_, aIndex_, deleted_);
    Keep(b, inA, b_, bIndex_, inserted_);
    Compare(0, static_cast<int>(a_.size()), 0, static_cast<int>(b_.size()));
  }
  bool Deleted(std::size_t i) const { return deleted_[i]; }
  bool Inserted(std::size_t j) const { return inserted_[j]; }

 private:
  static void Keep(const std::vector<int>& lines, const std::vector<bool>& onOtherSide, std::vector<int>& kept,
                   std::vector<int>& index, std::vector<bool>& changed) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (onOtherSide[lines[i]]) {
        kept.push_back(lines[i]);
        index.push_back(static_cast<int>(i));
      } else {
        changed[i] = true;
      }
    }
  }

  void MarkChanged(int aLo, int aHi, int bLo, int bHi) {
    for (int i = aLo; i < aHi; ++i) deleted_[aIndex_[i]] = true;
    for (int j = bLo; j < bHi; ++j) inserted_[bIndex_[j]] = true;
  }

  void Compare(int aLo, int aHi, int bLo, int bHi) {
    while (aLo < aHi && bLo < bHi && a_[aLo] == b_[bLo]) ++aLo, ++bLo;
    while (aLo < aHi && bLo < bHi && a_[aHi - 1] == b_[bHi - 1]) --aHi, --bHi;
    if (aLo == aHi || bLo == bHi) return MarkChanged(aLo, aHi, bLo, bHi);
    auto split = MiddleSplit(aLo, aHi - aLo, bLo, bHi - bLo);
    if (!split) return MarkChanged(aLo, aHi, bLo, bHi);
    Compare(aLo, aLo + split->first, bLo, bLo + split->second);
    Compare(aLo + split->first, aHi, bLo + split->second, bHi);
  }

  // A point (x, y) that an optimal edit path of a[aLo, aLo+n) to b[bLo, bLo+m) passes,
  // found by running the path from both ends until they meet; none when no line of the
  // two ranges is common. The two vectors hold the furthest x reached on each diagonal.
  std::optional<std::pair<int, int>> MiddleSplit(int aLo, int n, int bLo, int m) const {
    const int* a = a_.data() + aLo;
    const int* b = b_.data() + bLo;
    const int maxD = (n + m + 1) / 2;
    const int offset = maxD;
    const int length = 2 * maxD + 1;
    std::vector<int> forward(length, -1), backward(length, -1);
    forward[offset + 1] = 0;
    backward[offset + 1] = 0;
    const int delta = n - m;
    const bool forwardMeets = delta % 2 != 0;
    int k1Start = 0, k1End = 0, k2Start = 0, k2End = 0;
    for (int d = 0; d < maxD; ++d) {
      for (int k1 = -d + k1Start; k1 <= d - k1End; k1 += 2) {
        int at = offset + k1;
        int x1 = (k1 == -d || (k1 != d && forward[at - 1] < forward[at + 1])) ? forward[at + 1]
                                                                              : forward[at - 1] + 1;
        int y1 = x1 - k1;
        while (x1 < n && y1 < m && a[x1] == b[y1]) ++x1, ++y1;
        forward[at] = x1;
        if (x1 > n) {
          k1End += 2;
        } else if (y1 > m) {
          k1Start += 2;
        } else if (forwardMeets) {
          int other = offset + delta - k1;
          if (other >= 0 && other < length && backward[other] != -1 && x1 >= n - backward[other])
            return std::pair{x1, y1};
        }
      }
      for (int k2 = -d + k2Start; k2 <= d - k2End; k2 += 2) {
        int at = offset + k2;
        int x2 = (k2 == -d || (k2 != d && backward[at - 1] < backward[at + 1])) ? backward[at + 1]
                                                                                : backward[at - 1] + 1;
        int y2 = x2 - k2;
        while (x2 < n && y2 < m && a[n - x2 - 1] == b[m - y2 - 1]) ++x2, ++y2;
        backward[at] = x2;
        if (x2 > n) {
          k2End += 2;
        } else if (y2 > m) {
          k2Start += 2;
        } else if (!forwardMeets) {
          int other = offset + delta - k2;
          if (other >= 0 && other < length && forward[other] != -1) {
            int x1 = forward[other];
            int y1 = offset + x1 - other;
            if (x1 >= n - x2) return std::pair{x1, y1};
          }
        }
      }
    }
    return std::nullopt;
  }

  std::vector<int> a_, b_;            // the lines compared
  std::vector<int> aIndex_, bIndex_;  // their indexes in the whole texts
  std::vector<bool> deleted_, inserted_;
};

std::vector<int> Numbered(const std::vector<std::string_view>& lines,
                          std::unordered_map<std::string_view, int>& numbers) {
  std::vector<int> result;
  result.reserve(lines.size());
  for (auto line : lines) result.push_back(numbers.try_emplace(line, static_cast<int>(numbers.size())).first->second);
  return result;
}

// One line of the edit script: ' ' kept, '-' deleted, '+' inserted, with its line indexes.
struct Step {
  char kind;
  int a;  // index in before of this line, or of the next line of before
  int b;  // the same in after
};

std::string Range(int start, int count) {
  // A hunk that holds no line of one side names the line before it.
  std::string text = std::to_string(count == 0 ? start : start + 1);
  if (count != 1) text += "," + std::to_string(count);
  return text;
}

// side + "/" + path as a header names it: as it is, or, when it holds a blank, a quote,
// a backslash, a control character or an 8-bit byte, in double quotes with C escapes,
// as GNU diff writes it and patch reads it back.
std::string HeaderName(std::string_view side, const std::string& path) {
  std::string name = std::string(side) + "/" + path;
  auto plain = [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte > ' ' && byte < 0x80 && c != '"' && c != '\\';
  };
  if (std::all_of(name.begin(), name.end(), plain)) return name;
  static constexpr std::string_view kEscaped = "\a\b\t\n\v\f\r";
  static constexpr std::string_view kLetters = "abtnvfr";
  std::string quoted = "\"";
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (auto at = kEscaped.find(c); at != std::string_view::npos) {
      quoted += '\\';
      quoted += kLetters[at];
    } else if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < ' ' || byte >= 0x80) {
      quoted += '\\';
      quoted += static_cast<char>('0' + (byte >> 6));
      quoted += static_cast<char>('0' + ((byte >> 3) & 7));
      quoted += static_cast<char>('0' + (byte & 7));
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

void AppendLine(std::string& out, char kind, std::string_view line) {
  out += kind;
  out += line;
  if (line.empty() || line.back() != '\n') out += "\n\\ No newline at end of file\n";
}

}  // namespace

std::string UnifiedDiff(const std::string& path, std::string_view before, std::string_view after) {
  if (before == after) return {};
  auto oldLines = LinesOf(before);
  auto newLines = LinesOf(after);
  std::unordered_map<std::string_view, int> numbers;
  std::vector<int> oldNumbers = Numbered(oldLines, numbers);
  std::vector<int> newNumbers = Numbered(newLines, numbers);
  LineComparison comparison(oldNumbers, newNumbers, static_cast<int>(numbers.size()));

  std::vector<Step> steps;
  steps.reserve(oldLines.size() + newLines.size());
  for (int i = 0, j = 0; i < static_cast<int>(oldLines.size()) || j < static_cast<int>(newLines.size());) {
    if (i < static_cast<int>(oldLines.size()) && comparison.Deleted(i))
      steps.push_back({'-', i++, j});
    else if (j < static_cast<int>(newLines.size()) && comparison.Inserted(j))
      steps.push_back({'+', i, j++});
    else
      steps.push_back({' ', i++, j++});
  }

  std::string out = "--- " + HeaderName("a", path) + "\n+++ " + HeaderName("b", path) + "\n";
  const int count = static_cast<int>(steps.size());
  for (int s = 0; s < count;) {
    if (steps[s].kind == ' ') {
      ++s;
      continue;
    }
    // A hunk runs from kContext steps before this change to kContext steps after the last
    // change that lies within 2 * kContext kept lines of the one before it.
    int first = std::max(0, s - kContext);
    int last = s;  // the last change of the hunk
    for (int t = s + 1, kept = 0; t < count && kept <= 2 * kContext; ++t) {
      if (steps[t].kind == ' ') {
        ++kept;
      } else {
        last = t;
        kept = 0;
      }
    }
    int end = std::min(count, last + 1 + kContext);
    int oldCount = 0, newCount = 0;
    for (int t = first; t < end; ++t) {
      oldCount += steps[t].kind != '+';
      newCount += steps[t].kind != '-';
    }
    out += "@@ -" + Range(steps[first].a, oldCount) + " +" + Range(steps[first].b, newCount) + " @@\n";
    for (int t = first; t < end; ++t)
      AppendLine(out, steps[t].kind, steps[t].kind == '+' ? newLines[steps[t].b] : oldLines[steps[t].a]);
    s = end;
  }
  return out;
}

}  // namespace korvante::cli
