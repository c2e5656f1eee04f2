// StringList: strings in the order they were added, duplicates allowed, with an owned
// object each; look-ups compare without regard to case and find the first entry.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace korvante {

template <class Object>
class StringList {
 public:
  struct Entry {
    std::string text;
    std::unique_ptr<Object> object;
  };

  // Adds text with its object at the end and returns the entry's index.
  int Add(std::string text, std::unique_ptr<Object> object = nullptr) {
    entries_.push_back({std::move(text), std::move(object)});
    return Count() - 1;
  }

  // Index of the first entry equal to text without regard to case, or -1.
  int IndexOf(std::string_view text) const {
    for (int i = 0; i < Count(); ++i)
      if (EqualsIgnoreCase(entries_[i].text, text)) return i;
    return -1;
  }

  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  const std::string& Text(int index) const { return entries_[index].text; }
  Object* ObjectAt(int index) const { return entries_[index].object.get(); }
  void Clear() { entries_.clear(); }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

// Visits the lines of bytes, split at CR LF, a lone CR or a lone LF, in order. A last
// line without a line break still counts; a break at the very end does not start
// another line.
template <class Visit>
void ForEachLine(std::string_view bytes, Visit visit) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c != '\r' && c != '\n') continue;
    visit(bytes.substr(start, i - start));
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) visit(bytes.substr(start));
}

// The lines of bytes, as ForEachLine visits them.
std::vector<std::string> SplitLines(std::string_view bytes);

}  // namespace korvante
