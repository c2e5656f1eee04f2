// The label list.
#include "conversion/label_list.h"

namespace korvante {

// Copies the existing labels into strings of their own, and detects applied labels by count alone.
std::vector<ListedLabel> ListLabels(const Conversion& conversion) {
  std::vector<ListedLabel> labels;
  // A label with a null number gets nullopt, not an empty text.
  for (const auto& [label, number] : conversion.existingLabels.InOrder())
    labels.push_back(ListedLabel{std::string(label), number ? std::optional<std::string>(number->GetPiece(0)) : std::nullopt});
  return labels;
}

bool HoldsAppliedLabels(const Conversion& conversion) {
  return conversion.existingLabels.Count() > conversion.definedLabelCount;
}

}  // namespace korvante
