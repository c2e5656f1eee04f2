// Planning a run of splits before any byte changes: which statements it reaches, the
// line numbers it gives, and whether they stay within four digits.
#pragma once

#include <optional>
#include <vector>

#include "conversion/line_cut.h"
#include "model/conversion.h"

namespace korvante {

struct PlannedSplit {
  int row;  // the statement row
  LineCut cut;
};

struct SplitPlan {
  bool renumberFirst = false;  // the source is renumbered from the step before the splits
  // The statements split, in the order they are split. The run stops at the first
  // statement whose line cannot be split (stalledRow); it stays in the grid.
  std::vector<PlannedSplit> splits;
  int stalledRow = -1;
  // Every line after the lowest split line is numbered on from that line's number.
  int earliestLine = -1;
  int earliestNumber = 0;
  int highestNumber = 0;  // the highest line number the run writes
};

// Plans splitting the statements of rows in that order, one after another, each as
// SplitStatementLine splits it, on the source as it is or renumbered from step first.
SplitPlan PlanSplits(const Conversion& conversion, const std::vector<int>& rows, int step, bool renumberFirst);

// The plan whose line numbers stay within four digits: renumbered first when the first
// line's number is greater than step, or when the splits would otherwise number a line
// beyond the limit. None when even renumbering cannot keep them within it.
std::optional<SplitPlan> PlanWithinLimit(const Conversion& conversion, const std::vector<int>& rows, int step);

}  // namespace korvante
