// Applying a label: written in front of the statement (or over its old label) and in
// place of every reference of its group, with the line-length check: a line lengthened
// past LineLengthThreshold wins back room from the blanks around its first "/*".
#pragma once

#include <string>
#include <vector>

#include "model/conversion.h"

namespace korvante {

// Applies label, as it is, to the statement row and its group. Returns the numbers of
// the lines that overflowed, one per overflowing edit; nothing happens for a row that
// is no statement row.
std::vector<std::string> ApplyLabel(Conversion& conversion, int statementRow, const std::string& label);

// "Line X overflowed." or "Lines X,Y overflowed.".
std::string OverflowMessage(const std::vector<std::string>& lines);

}  // namespace korvante
