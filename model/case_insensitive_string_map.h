// CaseInsensitiveStringMap: strings each held at most once without regard to case, with an
// owned object each. Adding, finding and removing go through a hash of the upper-cased
// text, so a run that adds thousands of labels compares each text about once; the
// case-insensitive order is made only when the entries are listed.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/text.h"

namespace korvante {

struct CaseInsensitiveLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return CompareIgnoreCase(a, b) < 0; }
};

// Hashes the ASCII upper-cased bytes (FNV-1a), so texts equal without regard to case
// hash alike.
struct CaseInsensitiveHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    std::size_t hash = 14695981039346656037ull;
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(UpperAscii(c))) * 1099511628211ull;
    return hash;
  }
};

struct CaseInsensitiveEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return EqualsIgnoreCase(a, b); }
};

template <class Object>
class CaseInsensitiveStringMap {
 public:
  // One entry as listed: the text as it was added and its object (may be null).
  struct Entry {
    std::string_view text;
    const Object* object;
  };

  CaseInsensitiveStringMap() = default;
  CaseInsensitiveStringMap(CaseInsensitiveStringMap&&) = default;
  CaseInsensitiveStringMap& operator=(CaseInsensitiveStringMap&&) = default;
  // A copy holds copies of the objects, so that it keeps the labels as they stand.
  CaseInsensitiveStringMap(const CaseInsensitiveStringMap& other) {
    entries_.reserve(other.entries_.size());
    for (const auto& [text, object] : other.entries_)
      entries_.try_emplace(text, object ? std::make_unique<Object>(*object) : nullptr);
  }
  CaseInsensitiveStringMap& operator=(const CaseInsensitiveStringMap& other) {
    return *this = CaseInsensitiveStringMap(other);
  }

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

  // Makes room for count entries, so that adding up to them allocates only their texts
  // and entries.
  void Reserve(int count) { entries_.reserve(static_cast<std::size_t>(std::max(count, 0))); }
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

  // The entries in case-insensitive order of their texts.
  std::vector<Entry> InOrder() const {
    std::vector<Entry> listed;
    listed.reserve(entries_.size());
    for (const auto& [text, object] : entries_) listed.push_back({text, object.get()});
    std::sort(listed.begin(), listed.end(),
              [](const Entry& a, const Entry& b) { return CaseInsensitiveLess()(a.text, b.text); });
    return listed;
  }

 private:
  std::unordered_map<std::string, std::unique_ptr<Object>, CaseInsensitiveHash, CaseInsensitiveEqual> entries_;
};

}  // namespace korvante
