// Planning splits: the line numbers a run of splits writes, without touching the source.
#include "conversion/split_plan.h"

#include <algorithm>

namespace korvante {

namespace {

// Counts the lines split so far above a line, so that a line's index at the time of its
// own split is known without moving anything.
class SplitLinesAbove {
 public:
  explicit SplitLinesAbove(int lineCount) : tree_(static_cast<std::size_t>(lineCount) + 1, 0) {}
  void Add(int line) {
    for (int i = line + 1; i < static_cast<int>(tree_.size()); i += i & -i) ++tree_[i];
  }
  int Before(int line) const {
    int count = 0;
    for (int i = line; i > 0; i -= i & -i) count += tree_[i];
    return count;
  }

 private:
  std::vector<int> tree_;
};

}  // namespace

SplitPlan PlanSplits(const Conversion& conversion, const std::vector<int>& rows, int step, bool renumberFirst) {
  const RichText& text = conversion.sourceText;
  const int lineCount = text.LineCount();
  SplitPlan plan;
  plan.renumberFirst = renumberFirst;
  if (renumberFirst) plan.highestNumber = lineCount * step;
  SplitLinesAbove above(lineCount);

  for (int row : rows) {
    const GridRow& statement = conversion.refGrid.Row(row);
    const int line = statement.line + above.Before(statement.line);  // its index when split
    // A split numbers every line after its own on from its number, so a line below an
    // earlier split carries that split's numbering; any other line its own number.
    int number = 0;
    if (plan.earliestLine >= 0 && statement.line > plan.earliestLine)
      number = plan.earliestNumber + step * (line - plan.earliestLine);
    else
      number = renumberFirst ? (statement.line + 1) * step : LineNumberField(text.Line(statement.line));
    auto cut = CutAfterLabel(text.Line(statement.line), statement.line, conversion.refGrid.Column(row));
    if (number <= 0 || !cut) {
      plan.stalledRow = row;
      break;
    }
    const int lastLine = lineCount + static_cast<int>(plan.splits.size());  // after this split
    plan.highestNumber = std::max(plan.highestNumber, number + step * (lastLine - line));
    above.Add(statement.line);
    if (plan.earliestLine < 0 || statement.line < plan.earliestLine) {
      plan.earliestLine = statement.line;
      plan.earliestNumber = number;
    }
    plan.splits.push_back({row, *cut});
  }
  return plan;
}

std::optional<SplitPlan> PlanWithinLimit(const Conversion& conversion, const std::vector<int>& rows, int step) {
  const bool renumber =
      conversion.sourceText.LineCount() > 0 && LineNumberField(conversion.sourceText.Line(0)) > step;
  SplitPlan plan = PlanSplits(conversion, rows, step, renumber);
  if (plan.highestNumber > kHighestLineNumber && !renumber) plan = PlanSplits(conversion, rows, step, true);
  if (plan.highestNumber > kHighestLineNumber) return std::nullopt;
  return plan;
}

}  // namespace korvante
