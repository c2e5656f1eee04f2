// StringList: strings in the order they were added, duplicates allowed, with an owned
// object each; look-ups compare without regard to case and find the first entry.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/text.h"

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
  // The search goes from LF to LF, and for CRs within each stretch, by memchr: most
  // lines hold neither, so a byte at a time would cost more than all the rest.
  const std::size_t size = bytes.size();
  std::size_t start = 0;
  while (start < size) {
    const std::size_t lf = std::min(bytes.find('\n', start), size);
    const std::string_view stretch = bytes.substr(0, lf);
    bool endedByCrLf = false;
    for (std::size_t cr; (cr = stretch.find('\r', start)) != std::string_view::npos;) {
      visit(bytes.substr(start, cr - start));
      start = cr + 1;
      if (start == lf && lf < size) {
        start = lf + 1;
        endedByCrLf = true;
        break;
      }
    }
    if (endedByCrLf) continue;
    if (start < lf || lf < size) visit(bytes.substr(start, lf - start));
    start = lf + 1;
  }
}

// The lines of bytes, as ForEachLine visits them.
std::vector<std::string> SplitLines(std::string_view bytes);

}  // namespace korvante
