// The threshold dialog's value rule.
#include "settings/threshold.h"

#include <algorithm>

#include "model/text.h"

namespace korvante {

int ThresholdFromDialogText(std::string_view text) {
  // Text that is no integer counts as -1, which the minimum then raises.
  return std::max(DecimalToInt(text).value_or(-1), kDialogThresholdMin);
}

}  // namespace korvante
