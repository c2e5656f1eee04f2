// Split and Split All: a labelled statement moves to a line of its own below its label,
// the following lines are renumbered, and its group leaves the reference grid.
#pragma once

#include <string>
#include <vector>

#include "conversion/split_all.h"
#include "model/conversion.h"

namespace korvante {

inline constexpr const char* kSplitBeyondLimitMessage = "Split would number lines beyond 9999.";

// The numbering step for a source that will have lineCount + linesToAdd lines: with the
// source renumbered from it, every line number stays within four digits.
int NumberingStep(int lineCount, int linesToAdd);

// Line i (from 0) gets the number (i + 1) * step; nothing else in the text changes.
// The grid's Source Code cells follow. True when a line got another number.
bool RenumberLines(Conversion& conversion, int step);

// Splits the line of the statement row after its label, numbers the new line and the
// lines after it on from the line's number in steps of step, keeps RowPositions and the
// rows' lines true, and removes the statement's group from the grid. Nothing happens
// when the line cannot be split or a line number would go beyond 9999. True when a line
// below got another number.
bool SplitStatementLine(Conversion& conversion, int statementRow, int line, int step);

struct SplitResult {
  bool refused = false;  // a line number would go beyond 9999 even after renumbering
  int line = -1;         // the statement's line, where the split was made
  // Renumbering changes only the number fields: when a line got another number, the
  // numbers of the lines that still hold a number in parentheses that reads as a line
  // reference (which may now name another line).
  std::vector<std::string> numbersLeftBehind;
};

// Split: splits the statement row's statement, renumbering the source first when its
// first line's number is greater than the step or the split would number a line beyond
// 9999. When even that cannot help, nothing changes and the result says it is refused.
// A grid left without data rows keeps one empty row.
SplitResult SplitStatement(Conversion& conversion, int statementRow);

// Split All: splits every statement row's statement, the lowest in the grid first,
// with the same numbering rules as Split, and tells the numbers left behind as Split
// does. The grid is left with one empty data row.
SplitAllResult SplitAll(Conversion& conversion);

// What a split tells of the numbers left behind: "lines 0120,0340 still hold numbers in
// parentheses that read like line references; the lines were renumbered".
std::string NumbersLeftBehindMessage(const std::vector<std::string>& lines);

}  // namespace korvante
