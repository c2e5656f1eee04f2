// Split and Split All: a labelled statement moves to a line of its own below its label,
// the following lines are renumbered, and its group leaves the reference grid.
#pragma once

#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "workspace/workspace.h"

namespace korvante {

inline constexpr const char* kSplitBeyondLimitMessage = "Split would number lines beyond 9999.";

// The numbering step for a source that will have lineCount + linesToAdd lines: with the
// source renumbered from it, every line number stays within four digits.
int NumberingStep(int lineCount, int linesToAdd);

// Line i (from 0) gets the number (i + 1) * step; nothing else in the text changes.
// The grid's Source Code cells follow. True when a line got another number.
bool RenumberLines(Workspace& ws, int step);

// Splits the line of ActiveStatementRow after its label, numbers the new line and the
// lines after it on from the line's number in steps of step, keeps RowPositions and the
// rows' lines true, and removes the statement's group from the grid. Nothing happens
// when the line cannot be split or a line number would go beyond 9999. True when a line
// below got another number.
bool SplitStatementLine(Workspace& ws, int line, int step);

// Split: splits ActiveStatementRow's statement, renumbering the source first when its
// first line's number is greater than the step or the split would number a line beyond
// 9999. When even that cannot help, nothing changes and a "WARNING !!" box says so.
// Renumbering changes only the number fields: when a line got another number, it returns
// the numbers of the lines that still hold a number in parentheses that reads as a line
// reference (which may now name another line), and none otherwise.
std::vector<std::string> PopupSplitClick(Workspace& ws, Dialogs& dialogs);

// Split All: splits every statement row's statement, the lowest in the grid first,
// with the same numbering rules as Split, and returns what Split returns. The grid is
// left with one empty data row.
std::vector<std::string> ActionSplitAllClick(Workspace& ws, Dialogs& dialogs);

// What a split tells of the lines it returned: "lines 0120,0340 still hold numbers in
// parentheses that read like line references; the lines were renumbered".
std::string NumbersLeftBehindMessage(const std::vector<std::string>& lines);

}  // namespace korvante
