/*
 * Checks the reading of integers from text and small helpers for trimming, letter case and zero
 * padding. A table drives the general integer reader, each entry pairing a text with its value or
 * with nothing where the text must be refused. The stricter decimal reader and the helpers are
 * checked directly.
 */
#include "model/text.h"

#include <gtest/gtest.h>

#include <optional>

namespace korvante {
namespace {

struct IntCase {
  const char* text;
  std::optional<int> value;
};

class StrToIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(StrToIntTest, ReadsOrRefuses) {
  const auto& c = GetParam();
  EXPECT_EQ(StrToInt(c.text), c.value) << '"' << c.text << '"';
  // No entry has the value -7, so getting it can only mean the default was used.
  EXPECT_EQ(StrToIntDef(c.text, -7), c.value.value_or(-7));
}

// Leading spaces and a sign may precede the digits or a hex prefix; trailing characters and a
// leading tab are refused. "$FFFFFFFF" exceeds the int range and is refused, not wrapped to -1.
// The lowest int is written as a subtraction because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Table, StrToIntTest,
    ::testing::Values(IntCase{"0100", 100}, IntCase{"  42", 42}, IntCase{"+100", 100},
                      IntCase{"-5", -5}, IntCase{"$10", 16}, IntCase{"x01a", 26},
                      IntCase{"X1F", 31}, IntCase{"0x10", 16}, IntCase{"0X10", 16},
                      IntCase{"-$10", -16}, IntCase{"+0x1", 1}, IntCase{"2147483647", 2147483647},
                      IntCase{"-2147483648", -2147483647 - 1}, IntCase{"2147483648", std::nullopt},
                      IntCase{"$FFFFFFFF", std::nullopt}, IntCase{"$7FFFFFFF", 2147483647},
                      IntCase{"00x1", std::nullopt}, IntCase{"42 ", std::nullopt},
                      IntCase{"", std::nullopt}, IntCase{"+", std::nullopt},
                      IntCase{"$", std::nullopt}, IntCase{"0x", std::nullopt},
                      IntCase{"12a", std::nullopt}, IntCase{"\t1", std::nullopt},
                      IntCase{"- 1", std::nullopt}, IntCase{"1.0", std::nullopt}));

TEST(DecimalToInt, TakesSignedDecimalOnly) {
  EXPECT_EQ(DecimalToInt("90"), 90);
  EXPECT_EQ(DecimalToInt("-31"), -31);
  EXPECT_EQ(DecimalToInt("+7"), 7);
  // The general reader takes this as 16.
  EXPECT_EQ(DecimalToInt("$10"), std::nullopt);
  EXPECT_EQ(DecimalToInt(" 9"), std::nullopt);
  EXPECT_EQ(DecimalToInt(""), std::nullopt);
}

TEST(TextHelpers, TrimRemovesCodesUpTo32AndUpperCaseIsAscii) {
  EXPECT_EQ(Trim("\t\r\n x y \x01"), "x y");
  EXPECT_EQ(Trim("   "), "");
  // Byte 0xE9 lies outside ASCII and stays as it is.
  EXPECT_EQ(UpperCase("r1.\xe9z"), "R1.\xe9Z");
  EXPECT_TRUE(EqualsIgnoreCase("call Loop", "CALL LOOP"));
  EXPECT_LT(CompareIgnoreCase("A.", "b."), 0);
  EXPECT_EQ(FourDigits(0), "0000");
  EXPECT_EQ(FourDigits(10), "0010");
  EXPECT_EQ(FourDigits(305), "0305");
  EXPECT_EQ(FourDigits(9999), "9999");
  EXPECT_EQ(FourDigits(10000), "10000");  // past a field's four digits, as printf's %04d
}

}  // namespace
}  // namespace korvante
