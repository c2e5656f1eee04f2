// FenwickTree: a Fenwick (binary indexed) tree laid over a span of sums, so that one
// vector can hold one tree or many side by side. A prefix sum, an addition to one value
// and the search for a prefix sum cost log(size).
#pragma once

#include <bit>
#include <cstddef>
#include <span>
#include <type_traits>

namespace korvante {

template <typename T>
class FenwickTree {
 public:
  // Element i - 1 of sums holds the sum of values i - lowbit(i) + 1 to i, counted from 1.
  explicit FenwickTree(std::span<T> sums) : sums_(sums) {}

  // Turns a span holding one value per element into the tree of those values.
  void Build() {
    const std::size_t size = sums_.size();
    for (std::size_t i = 1; i <= size; ++i)
      if (const std::size_t parent = i + LowBit(i); parent <= size) sums_[parent - 1] += sums_[i - 1];
  }

  // The sum of the first count values.
  auto PrefixSum(std::size_t count) const {
    std::remove_const_t<T> sum = 0;
    for (std::size_t i = count; i > 0; i -= LowBit(i)) sum += sums_[i - 1];
    return sum;
  }

  // Adds delta to the value at index, counted from 0: every prefix sum past it grows.
  void Add(std::size_t index, T delta) {
    for (std::size_t i = index + 1; i <= sums_.size(); i += LowBit(i)) sums_[i - 1] += delta;
  }

  // The largest count whose prefix sum is at most limit, for values none of which is
  // negative.
  std::size_t CountUpTo(std::remove_const_t<T> limit) const {
    std::size_t count = 0;
    for (std::size_t step = std::bit_floor(sums_.size()); step > 0; step /= 2) {
      if (count + step <= sums_.size() && sums_[count + step - 1] <= limit) {
        count += step;
        limit -= sums_[count - 1];
      }
    }
    return count;
  }

 private:
  static std::size_t LowBit(std::size_t i) { return i & (~i + 1); }

  std::span<T> sums_;
};

}  // namespace korvante
