// The numeric references of a source and the reference grid built from them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/conversion.h"

namespace korvante {

// Where a statement begins in its line: after the line number, the blanks and asterisks
// that follow it, and any further white space.
std::size_t StatementStart(std::string_view line);

// True when the statement (trimmed, from StatementStart) can be the target of a
// reference: FIND, FOR, GET, READ, HISTOGRAM, REPEAT, SETTIME, SORT, STORE, or CALL
// followed by FILE or LOOP.
bool IsReferableStatement(std::string_view statement);

// Where a reference's four digits begin: a line and a column in it.
struct ReferencePlace {
  int line;
  Position column;
};

// A referenced line number and the places of the references to it, in text order.
struct ReferenceEntry {
  std::string key;  // the four digits as first written
  std::vector<ReferencePlace> places;
};

// Every reference in the lines joined, each followed by CR LF: a "(" followed by optional
// blanks, exactly four decimal digits of a value above 0, and ")" or "/". Entries stand
// in order of first reference.
std::vector<ReferenceEntry> FindReferences(const std::vector<std::string_view>& lines);
// The same over the lines of the source view.
std::vector<ReferenceEntry> FindReferences(const RichText& text);

// The lines of the source view that hold a reference, ascending, each once.
std::vector<int> LinesWithReferences(const RichText& text);

// Scans the loaded lines (the view's, once it shows them) for references and, when there
// are any, fills RefGrid with each referable statement and its references, colouring the
// source view.
void ScanReferences(Conversion& conversion);

}  // namespace korvante
