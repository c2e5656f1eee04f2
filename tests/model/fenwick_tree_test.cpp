/*
 * Checks a Fenwick tree that keeps its partial sums in the caller's vector. The tree objects are
 * mere views, so a temporary one can build or add and another can read the result later. Build
 * must run first, as it turns plain values into partial sums in place.
 */
#include "model/fenwick_tree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

namespace korvante {
namespace {

using Tree = FenwickTree<std::int64_t>;

TEST(FenwickTree, GivesPrefixSumsOfTheValuesItWasBuiltFromAndAddedTo) {
  std::vector<std::int64_t> sums{3, 1, 4, 1, 5, 9, 2};
  Tree(sums).Build();
  const std::vector<std::int64_t> prefixes{0, 3, 4, 8, 9, 14, 23, 25};
  for (std::size_t count = 0; count < prefixes.size(); ++count)
    EXPECT_EQ(FenwickTree<const std::int64_t>(sums).PrefixSum(count), prefixes[count]) << count;

  Tree(sums).Add(2, 10);  // 3 1 14 1 5 9 2
  EXPECT_EQ(Tree(sums).PrefixSum(2), 4);
  EXPECT_EQ(Tree(sums).PrefixSum(3), 18);
  EXPECT_EQ(Tree(sums).PrefixSum(7), 35);
}

TEST(FenwickTree, CountUpToFindsTheLongestPrefixWithinTheLimit) {
  std::vector<std::int64_t> sums{2, 0, 3, 5};  // prefixes 0 2 2 5 10
  Tree(sums).Build();
  const struct {
    std::int64_t limit;
    // Limit 2 gives 2, not 1, because the zero value extends the prefix without raising its sum.
    std::size_t count;
  } cases[] = {{0, 0}, {1, 0}, {2, 2}, {4, 2}, {5, 3}, {9, 3}, {10, 4}, {99, 4}};
  for (const auto& c : cases) EXPECT_EQ(Tree(sums).CountUpTo(c.limit), c.count) << c.limit;
  std::vector<std::int64_t> none;
  EXPECT_EQ(Tree(none).CountUpTo(5), 0u);
}

TEST(FenwickTree, TreesSideBySideInOneVectorStayApart) {
  std::vector<std::int64_t> sums{1, 1, 1, 7, 7};
  Tree first{std::span(sums).first(3)};
  // Starts at element 3 of the shared vector but counts its own positions from 0.
  Tree second{std::span(sums).subspan(3)};
  first.Build();
  second.Build();
  first.Add(0, 5);
  EXPECT_EQ(first.PrefixSum(3), 8);
  EXPECT_EQ(second.PrefixSum(1), 7);
  EXPECT_EQ(second.PrefixSum(2), 14);
}

}  // namespace
}  // namespace korvante
