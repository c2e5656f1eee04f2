// CaseInsensitiveStringMap: strings each held at most once without regard to case, with an
// owned object each. Adding, finding and removing go through a hash of the upper-cased
// text, so a run that adds thousands of labels compares each text about once; the
// case-insensitive order is made only when the entries are listed.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/short_string.h"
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
  CaseInsensitiveStringMap(const CaseInsensitiveStringMap& other) : places_(other.places_) {
    entries_.reserve(other.entries_.size());
    for (const Held& held : other.entries_)
      entries_.push_back({held.text, held.object ? std::make_unique<Object>(*held.object) : nullptr, held.hash});
  }
  CaseInsensitiveStringMap& operator=(const CaseInsensitiveStringMap& other) {
    return *this = CaseInsensitiveStringMap(other);
  }

  // Adds text with its object unless an equal text (without regard to case) is held;
  // then nothing is added and the object offered is freed. True when added.
  bool Add(std::string_view text, std::unique_ptr<Object> object = nullptr) {
    const std::size_t hash = CaseInsensitiveHash()(text);
    if (Find(text, hash) != kNone) return false;
    if (2 * (entries_.size() + 1) > places_.size()) Rehash(2 * (entries_.size() + 1));
    entries_.push_back({ShortString(text), std::move(object), hash});
    places_[FreePlace(hash)] = static_cast<std::uint32_t>(entries_.size());
    return true;
  }
  // Gives the entry equal to text this object; the one it had is freed.
  void SetObject(std::string_view text, std::unique_ptr<Object> object) {
    const std::size_t found = Find(text, CaseInsensitiveHash()(text));
    if (found != kNone) entries_[found].object = std::move(object);
  }
  bool Contains(std::string_view text) const { return Find(text, CaseInsensitiveHash()(text)) != kNone; }
  // The object of the entry equal to text; null when it has none or there is no entry.
  const Object* ObjectOf(std::string_view text) const {
    const std::size_t found = Find(text, CaseInsensitiveHash()(text));
    return found == kNone ? nullptr : entries_[found].object.get();
  }
  void Remove(std::string_view text);

  // Makes room for count entries, so that adding up to them allocates no more than the
  // texts that do not fit in a string of their own.
  void Reserve(int count) {
    const auto wanted = static_cast<std::size_t>(std::max(count, 0));
    entries_.reserve(wanted);
    if (2 * wanted > places_.size()) Rehash(2 * wanted);
  }
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }
  void Clear() {
    entries_.clear();
    places_.clear();
  }

  // The entries in case-insensitive order of their texts.
  std::vector<Entry> InOrder() const {
    std::vector<Entry> listed;
    listed.reserve(entries_.size());
    for (const Held& held : entries_) listed.push_back({held.text, held.object.get()});
    std::sort(listed.begin(), listed.end(),
              [](const Entry& a, const Entry& b) { return CaseInsensitiveLess()(a.text, b.text); });
    return listed;
  }

 private:
  static constexpr std::size_t kNone = SIZE_MAX;
  struct Held {
    ShortString text;  // a label or a template's keyword, short enough to be held in place
    std::unique_ptr<Object> object;
    std::size_t hash;
  };

  // The entries sit side by side in a vector, found through an open-addressed table of
  // places probed one after another from a text's hash: adding an entry allocates
  // nothing of its own. A place holds an entry's index plus 1, or 0 while free; the
  // table, a power of two in size, is never more than half full.
  std::size_t Mask() const { return places_.size() - 1; }
  std::size_t Find(std::string_view text, std::size_t hash) const {
    if (places_.empty()) return kNone;
    for (std::size_t place = hash & Mask();; place = (place + 1) & Mask()) {
      const std::uint32_t held = places_[place];
      if (held == 0) return kNone;
      const Held& entry = entries_[held - 1];
      if (entry.hash == hash && CaseInsensitiveEqual()(entry.text, text)) return held - 1;
    }
  }
  // The place that holds the entry at index (which is held).
  std::size_t PlaceOf(std::size_t index) const {
    std::size_t place = entries_[index].hash & Mask();
    while (places_[place] != index + 1) place = (place + 1) & Mask();
    return place;
  }
  std::size_t FreePlace(std::size_t hash) const {
    std::size_t place = hash & Mask();
    while (places_[place] != 0) place = (place + 1) & Mask();
    return place;
  }
  void Rehash(std::size_t atLeast) {
    places_.assign(std::bit_ceil(std::max<std::size_t>(atLeast, 16)), 0);
    for (std::size_t i = 0; i < entries_.size(); ++i)
      places_[FreePlace(entries_[i].hash)] = static_cast<std::uint32_t>(i + 1);
  }

  std::vector<Held> entries_;          // in no order that matters
  std::vector<std::uint32_t> places_;  // empty while nothing was added
};

template <class Object>
void CaseInsensitiveStringMap<Object>::Remove(std::string_view text) {
  const std::size_t found = Find(text, CaseInsensitiveHash()(text));
  if (found == kNone) return;
  // The place empties, and each entry probed past it moves back into the gap unless its
  // own probe starts after the gap, so that every probe still reaches its entry.
  std::size_t gap = PlaceOf(found);
  places_[gap] = 0;
  for (std::size_t place = (gap + 1) & Mask(); places_[place] != 0; place = (place + 1) & Mask()) {
    const std::size_t home = entries_[places_[place] - 1].hash & Mask();
    const bool startsAfterGap = gap <= place ? gap < home && home <= place : gap < home || home <= place;
    if (startsAfterGap) continue;
    places_[gap] = places_[place];
    places_[place] = 0;
    gap = place;
  }
  // The last entry fills the removed one's room.
  const std::size_t last = entries_.size() - 1;
  if (found != last) {
    places_[PlaceOf(last)] = static_cast<std::uint32_t>(found + 1);
    entries_[found] = std::move(entries_[last]);
  }
  entries_.pop_back();
}

}  // namespace korvante
