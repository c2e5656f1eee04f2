// SortedStringList: strings kept in case-insensitive order, each at most once, with an
// owned object each. Adding, finding and removing cost log(entries), so a run that adds
// thousands of labels stays linear.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace korvante {

struct CaseInsensitiveLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return CompareIgnoreCase(a, b) < 0; }
};

template <class Object>
class SortedStringList {
 public:
  // Adds text with its object unless an equal text (without regard to case) is held;
  // then nothing is added and the object offered is freed. True when added.
  bool Add(std::string text, std::unique_ptr<Object> object = nullptr) {
    return entries_.try_emplace(std::move(text), std::move(object)).second;
  }
  // Gives the entry equal to text this object; the one it had is freed.
  void SetObject(std::string_view text, std::unique_ptr<Object> object) {
    auto found = entries_.find(text);
    if (found != entries_.end()) found->second = std::move(object);
  }
  bool Contains(std::string_view text) const { return entries_.find(text) != entries_.end(); }
  // The object of the entry equal to text; null when it has none or there is no entry.
  const Object* ObjectOf(std::string_view text) const {
    auto found = entries_.find(text);
    return found == entries_.end() ? nullptr : found->second.get();
  }
  void Remove(std::string_view text) {
    auto found = entries_.find(text);
    if (found != entries_.end()) entries_.erase(found);
  }

  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

  // Entries in order: first the text as it was added, second its object (may be null).
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::map<std::string, std::unique_ptr<Object>, CaseInsensitiveLess> entries_;
};

}  // namespace korvante
