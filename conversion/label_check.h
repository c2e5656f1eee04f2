// Whether a typed label can be applied: trimmed, ending in ".", valid by the label rule
// and not yet in ExistingLabels.
#pragma once

#include <string>
#include <string_view>

#include "model/conversion.h"

namespace korvante {

struct LabelCheck {
  enum class Refusal { None, Empty, NoFullStop, NotALabel, Taken };
  Refusal refusal = Refusal::None;
  std::string label;  // the accepted label, upper-cased; empty when refused

  bool Acceptable() const { return refusal == Refusal::None; }
};

LabelCheck CheckLabel(const Conversion& conversion, std::string_view text);

// Why CheckLabel refuses text, in the words of the label rule: "a label ends with a full
// stop", "R1. is already the label at line 0035", ...; "" when it accepts it.
std::string RefusalReason(const Conversion& conversion, std::string_view text);

// The label a generated or typed text is applied as: the accepted label, or the text
// unchanged when the check refuses it (a generated label is applied all the same).
std::string LabelToApply(const Conversion& conversion, const std::string& text);

}  // namespace korvante
