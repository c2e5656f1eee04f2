// Carrying out a planned run of splits in one pass over the source.
#pragma once

#include "conversion/split_plan.h"
#include "workspace/workspace.h"

namespace korvante {

// Makes every split of plan (on a source numbered as the plan assumes) and leaves the
// text, its colours, the caret, the scroll position, the grid and ActiveStatementRow
// exactly as splitting the statements one after another with SplitStatementLine does,
// each scrolled to before its split. The lines are rebuilt and numbered once, so the
// run costs the length of the source, not that times the number of statements. True
// when a line that was there before got another number.
bool SplitAllAtOnce(Workspace& ws, const SplitPlan& plan, int step);

}  // namespace korvante
