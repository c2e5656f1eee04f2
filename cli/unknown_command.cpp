/*
 * Suggests a command for a mistyped word by comparing it with each command and keeping the
 * closest.
 */
#include "cli/unknown_command.h"

#include <algorithm>
#include <numeric>

namespace korvante::cli {

namespace {

constexpr std::size_t kMostEdits = 2;

std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // One row serves the whole table: diagonal saves the previous row's value one column back
    // before it is overwritten.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string NearestCommand(const std::string& word, const std::vector<std::string>& commands) {
  std::string nearest;
  std::size_t fewest = kMostEdits + 1;
  for (const auto& command : commands) {
    // A beginning of two or more letters counts as no edits: "conv" finds convert, though it is
    // three edits away.
    const std::size_t edits = word.size() >= 2 && command.starts_with(word) ? 0 : EditDistance(word, command);
    // On a tie the earlier command stays.
    if (edits < fewest) {
      fewest = edits;
      nearest = command;
    }
  }
  return nearest;
}

}  // namespace korvante::cli
