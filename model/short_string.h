// ShortString: a string of bytes that holds up to 15 of them in its own 16 bytes and only
// a longer one on the heap. A grid row's label is one: most rows have none, and labels
// and line numbers are short, so a row needs no allocation of its own and is half the
// size a std::string would make it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace korvante {

class ShortString {
 public:
  ShortString() = default;
  explicit ShortString(std::string_view text) { Assign(text); }
  ShortString(const ShortString& other) { Assign(other.View()); }
  ShortString(ShortString&& other) noexcept { Steal(other); }
  ShortString& operator=(const ShortString& other) {
    if (this != &other) Assign(other.View());
    return *this;
  }
  ShortString& operator=(ShortString&& other) noexcept {
    if (this != &other) {
      Free();
      Steal(other);
    }
    return *this;
  }
  ShortString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  ~ShortString() { Free(); }

  const char* data() const { return OnHeap() ? HeapBytes() : bytes_; }
  std::size_t size() const { return OnHeap() ? HeapSize() : static_cast<std::size_t>(bytes_[kInPlace]); }
  bool empty() const { return size() == 0; }
  char front() const { return data()[0]; }
  char back() const { return data()[size() - 1]; }
  std::string_view View() const { return {data(), size()}; }
  operator std::string_view() const { return View(); }
  operator std::string() const { return std::string(View()); }
  friend bool operator==(const ShortString& a, std::string_view b) { return a.View() == b; }
  friend bool operator==(const ShortString& a, const ShortString& b) { return a.View() == b.View(); }

 private:
  static constexpr std::size_t kInPlace = 15;  // bytes held in place; the last byte holds their count
  static constexpr char kOnHeap = 0x7f;         // that byte for a text on the heap, whose
                                                // address and size the first twelve hold
  bool OnHeap() const { return bytes_[kInPlace] == kOnHeap; }
  char* HeapBytes() const {
    char* bytes;
    std::memcpy(&bytes, bytes_, sizeof bytes);
    return bytes;
  }
  std::uint32_t HeapSize() const {
    std::uint32_t size;
    std::memcpy(&size, bytes_ + sizeof(char*), sizeof size);
    return size;
  }
  void Free() {
    if (OnHeap()) delete[] HeapBytes();
    bytes_[kInPlace] = 0;
  }
  void Assign(std::string_view text) {
    if (OnHeap() && text.data() >= HeapBytes() && text.data() < HeapBytes() + HeapSize()) {
      ShortString copy(text);  // a part of itself
      *this = std::move(copy);
      return;
    }
    Free();
    if (text.size() <= kInPlace) {
      std::copy(text.begin(), text.end(), bytes_);
      bytes_[kInPlace] = static_cast<char>(text.size());
      return;
    }
    char* heap = new char[text.size()];
    std::copy(text.begin(), text.end(), heap);
    const auto size = static_cast<std::uint32_t>(text.size());
    std::memcpy(bytes_, &heap, sizeof heap);
    std::memcpy(bytes_ + sizeof heap, &size, sizeof size);
    bytes_[kInPlace] = kOnHeap;
  }
  void Steal(ShortString& other) {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.bytes_[kInPlace] = 0;
  }

  char bytes_[kInPlace + 1] = {};
};

}  // namespace korvante
