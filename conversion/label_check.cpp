// The label check.
#include "conversion/label_check.h"

#include "analysis/label_names.h"
#include "model/text.h"

namespace korvante {

LabelCheck CheckLabel(const Conversion& conversion, std::string_view text) {
  using Refusal = LabelCheck::Refusal;
  // Neither the label rule nor ExistingLabels minds the letter case, so the text is
  // upper-cased only once it is accepted.
  std::string_view label = TrimView(text);
  if (label.empty()) return {Refusal::Empty, {}};
  if (label.back() != '.') return {Refusal::NoFullStop, {}};
  if (!IsValidLabel(label)) return {Refusal::NotALabel, {}};
  if (conversion.existingLabels.Contains(label)) return {Refusal::Taken, {}};
  return {Refusal::None, UpperCase(label)};
}

std::string LabelToApply(const Conversion& conversion, const std::string& text) {
  LabelCheck check = CheckLabel(conversion, text);
  return check.Acceptable() ? check.label : text;
}

}  // namespace korvante
