// The numeric references of a source and the reference grid built from them.
#pragma once

#include <span>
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
  int number;       // 1 to 9999
  std::string key;  // its four digits
  std::span<const ReferencePlace> places;
};

// The references of a text grouped by the number they refer to, the numbers in order of
// first reference. Every place lies in one array, grouped by a stable counting sort, so
// thousands of references cost a few allocations.
class References {
 public:
  // A reference in text order with the number it refers to, 1 to 9999.
  struct Found {
    int number;
    ReferencePlace place;
  };

  References() = default;
  // Groups the references found, given in text order.
  explicit References(const std::vector<Found>& found);

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // Its places are valid while these references are.
  ReferenceEntry operator[](std::size_t entry) const;
  // The places of all entries together.
  std::size_t PlaceCount() const { return places_.size(); }

 private:
  struct Entry {
    int number;
    int first;  // its first place in places_
    int count;
  };
  std::vector<Entry> entries_;
  std::vector<ReferencePlace> places_;
};

// Every reference in the lines joined, each followed by CR LF: a "(" followed by optional
// blanks, exactly four decimal digits of a value above 0, and ")" or "/".
References FindReferences(const std::vector<std::string_view>& lines);
// The same over the lines of the source view.
References FindReferences(const RichText& text);

// The lines of the source view that hold a reference, ascending, each once.
std::vector<int> LinesWithReferences(const RichText& text);

// Scans the loaded lines (the view's, once it shows them) for references and, when there
// are any, fills RefGrid with each referable statement and its references, colouring the
// source view.
void ScanReferences(Conversion& conversion);

}  // namespace korvante
