// What a label is, and the labels a loaded source already defines.
#pragma once

#include <string_view>
#include <vector>

#include "model/conversion.h"

namespace korvante {

// A label begins with an ASCII letter, "#" or "+", continues with letters, digits and
// "-#@/_$", and ends with its full stop: R1., #LOOP-1., +A. Its length is not limited.
bool IsValidLabel(std::string_view text);

// Rebuilds ExistingLabels from the lines after END-DEFINE (from the first line when the
// source has none), each label with the number of the line that defines it, and sets
// DefinedLabelCount.
void CollectExistingLabels(Conversion& conversion);

}  // namespace korvante
