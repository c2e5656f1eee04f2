// StringWrapper: up to five strings held in the order they were added. A template's
// pieces fill one; an existing label's entry holds one, its line number.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace korvante {

class StringWrapper {
 public:
  static constexpr int kCapacity = 5;

  // Stores text at the next free slot; a sixth text is dropped without notice.
  void AddPiece(std::string text) {
    if (pieceCount < kCapacity) pieces[pieceCount++] = std::move(text);
  }
  // The string at index 0 to 4 (empty when the slot is not in use), else "".
  const std::string& GetPiece(int index) const {
    static const std::string empty;
    return index >= 0 && index < kCapacity ? pieces[index] : empty;
  }

  std::int32_t pieceCount = 0;
  std::array<std::string, kCapacity> pieces;
};

}  // namespace korvante
