// The threshold dialog's rule for the value typed into its edit box.
#pragma once

#include <string_view>

namespace korvante {

// The arrows of the threshold dialog stop at this value; typing may go beyond it.
inline constexpr int kDialogThresholdMin = 50;
inline constexpr int kDialogThresholdMax = 999;

// The text read as a decimal integer with an optional sign; raised to 50 when it is
// lower or no integer at all. There is no upper limit.
int ThresholdFromDialogText(std::string_view text);

}  // namespace korvante
