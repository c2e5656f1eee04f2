#include "model/short_string.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace korvante {
namespace {

class ShortStringLengths : public ::testing::TestWithParam<std::size_t> {};

// Held in place up to 15 bytes and on the heap beyond: every byte, NUL and 0x7f among
// them, survives assignment, copies, moves and a copy of a part of itself.
TEST_P(ShortStringLengths, KeepsEveryByteThroughCopiesAndMoves) {
  std::string bytes;
  for (std::size_t i = 0; i < GetParam(); ++i) bytes += static_cast<char>(i % 3 == 0 ? '\x7f' : i % 3 == 1 ? '\0' : 'A' + i % 26);
  ShortString s(bytes);
  EXPECT_EQ(s.size(), bytes.size());
  EXPECT_EQ(s.empty(), bytes.empty());
  EXPECT_TRUE(s == bytes);

  ShortString copy(s);
  ShortString moved(std::move(s));
  EXPECT_TRUE(copy == bytes);
  EXPECT_TRUE(moved == bytes);
  EXPECT_TRUE(s.empty());  // NOLINT(bugprone-use-after-move): a moved-from text is empty

  ShortString assigned("R1.");
  assigned = copy;
  EXPECT_TRUE(assigned == bytes);
  assigned = std::move(moved);
  EXPECT_TRUE(assigned == bytes);
  assigned = assigned;  // NOLINT: assigned to itself
  EXPECT_TRUE(assigned == bytes);

  if (!bytes.empty()) {
    assigned = assigned.View().substr(1);  // a part of itself
    EXPECT_TRUE(assigned == std::string_view(bytes).substr(1));
  }
  const std::string asString = copy;
  EXPECT_EQ(asString, bytes);
}

INSTANTIATE_TEST_SUITE_P(InPlaceAndOnTheHeap, ShortStringLengths, ::testing::Values(0, 1, 4, 15, 16, 17, 200));

TEST(ShortString, ComparesAsItsBytes) {
  EXPECT_TRUE(ShortString("R1.") == "R1.");
  EXPECT_FALSE(ShortString("R1.") == "R1");
  EXPECT_FALSE(ShortString("LONGER-LABEL-17.") == "LONGER-LABEL-18.");
  EXPECT_TRUE(ShortString("") == ShortString());
  EXPECT_EQ(ShortString("READ-1.").front(), 'R');
  EXPECT_EQ(ShortString("READ-EMPLOYEES-1.").back(), '.');
}

}  // namespace
}  // namespace korvante
