// StringList: strings with an owned object each. A sorted list keeps its entries in
// case-insensitive order and refuses a second entry equal to one it holds.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace korvante {

template <class Object>
class StringList {
 public:
  enum class Order { Unsorted, SortedUnique };
  struct Entry {
    std::string text;
    std::unique_ptr<Object> object;
  };

  explicit StringList(Order order = Order::Unsorted) : order_(order) {}

  // Adds text with its object and returns the entry's index. A sorted list that holds
  // an equal text (without regard to case) adds nothing and returns that entry's index;
  // the object offered is then freed.
  int Add(std::string text, std::unique_ptr<Object> object = nullptr) {
    if (order_ == Order::Unsorted) {
      entries_.push_back({std::move(text), std::move(object)});
      return Count() - 1;
    }
    auto at = LowerBound(text);
    if (at != entries_.end() && CompareIgnoreCase(at->text, text) == 0)
      return static_cast<int>(at - entries_.begin());
    at = entries_.insert(at, {std::move(text), std::move(object)});
    return static_cast<int>(at - entries_.begin());
  }

  // Index of the first entry equal to text without regard to case, or -1.
  int IndexOf(std::string_view text) const {
    if (order_ == Order::SortedUnique) {
      auto at = LowerBound(text);
      if (at != entries_.end() && CompareIgnoreCase(at->text, text) == 0)
        return static_cast<int>(at - entries_.begin());
      return -1;
    }
    for (int i = 0; i < Count(); ++i)
      if (EqualsIgnoreCase(entries_[i].text, text)) return i;
    return -1;
  }
  bool Contains(std::string_view text) const { return IndexOf(text) >= 0; }

  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  const std::string& Text(int index) const { return entries_[index].text; }
  Object* ObjectAt(int index) const { return entries_[index].object.get(); }
  void SetObject(int index, std::unique_ptr<Object> object) {
    entries_[index].object = std::move(object);
  }
  void Delete(int index) { entries_.erase(entries_.begin() + index); }
  void Clear() { entries_.clear(); }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  auto LowerBound(std::string_view text) const {
    return std::lower_bound(entries_.begin(), entries_.end(), text,
                            [](const Entry& entry, std::string_view t) {
                              return CompareIgnoreCase(entry.text, t) < 0;
                            });
  }

  Order order_;
  std::vector<Entry> entries_;
};

// Splits bytes into lines at CR LF, a lone CR or a lone LF. A last line without a line
// break still counts; a break at the very end does not start another line.
std::vector<std::string> SplitLines(std::string_view bytes);

}  // namespace korvante
