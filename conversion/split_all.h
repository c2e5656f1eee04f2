// Carrying out a planned run of splits in one pass over the source.
#pragma once

#include <string>
#include <vector>

#include "conversion/split_plan.h"
#include "model/conversion.h"

namespace korvante {

// What a run of splits did; every field -1 or false when nothing was attempted.
struct SplitAllResult {
  bool refused = false;  // a line number would go beyond 9999 even after renumbering
  int split = 0;         // the statements split
  int lastRow = -1;      // the row of the statement split last, or the one that stalled the run
  int shownLine = -1;    // the line a view shows second: that statement's line
  bool renumbered = false;  // a line that was there before got another number
  std::vector<std::string> numbersLeftBehind;  // filled by SplitAll
};

// Makes every split of plan (on a source numbered as the plan assumes) and leaves the
// text, its colours and the grid exactly as splitting the statements one after another
// with SplitStatementLine does. The lines are rebuilt and numbered once, so the run costs
// the length of the source, not that times the number of statements.
SplitAllResult SplitAllAtOnce(Conversion& conversion, const SplitPlan& plan, int step);

}  // namespace korvante
