// The labels of a conversion, for List Labels.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/conversion.h"

namespace korvante {

struct ListedLabel {
  std::string label;
  std::optional<std::string> line;  // the number of the line that defines it; none for an applied label
};

// Every label of ExistingLabels in the list's order (by label, without regard to case).
std::vector<ListedLabel> ListLabels(const Conversion& conversion);

// More labels than the source defined when it was loaded: some were applied since.
bool HoldsAppliedLabels(const Conversion& conversion);

}  // namespace korvante
