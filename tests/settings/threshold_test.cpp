/*
 * Checks which threshold ThresholdFromDialogText gives for a typed text, one row per input.
 * Numbers below 50 are raised to 50, and text that is not wholly a decimal number, or is too
 * large, gives 50 as well.
 */
#include "settings/threshold.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace korvante {
namespace {

struct DialogTextCase {
  std::string text;
  int stored;
};

// The quotes keep the empty text visible in a failure report.
std::ostream& operator<<(std::ostream& out, const DialogTextCase& c) {
  return out << '"' << c.text << '"';
}

class ThresholdFromDialogTextTest : public ::testing::TestWithParam<DialogTextCase> {};

TEST_P(ThresholdFromDialogTextTest, RaisesToFiftyWithoutUpperLimit) {
  EXPECT_EQ(ThresholdFromDialogText(GetParam().text), GetParam().stored);
}

// With no name generator gtest numbers the rows from 0, so "49" is row 2, and a row inserted
// before it shifts that number.
INSTANTIATE_TEST_SUITE_P(Table, ThresholdFromDialogTextTest,
                         ::testing::ValuesIn(std::vector<DialogTextCase>{
                             {"77", 77},
                             {"50", 50},
                             {"49", 50},
                             {"20", 50},
                             {"-5", 50},
                             {"+60", 60},
                             {"999", 999},
                             {"1200", 1200},
                             {"", 50},
                             {"abc", 50},
                             {"60x", 50},
                             {"$60", 50},
                             {"99999999999", 50},
                         }));

}  // namespace
}  // namespace korvante
