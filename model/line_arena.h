// LineArena: the room a text gives its edited lines. Room is handed out from chunks one
// after another and let go all at once with the arena, so that editing a line costs no
// allocation of its own and letting a text go costs its chunks, not its lines.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace korvante {

class LineArena {
 public:
  LineArena() = default;
  LineArena(LineArena&& other) noexcept { *this = std::move(other); }
  // The room handed out moves with the chunks; the arena moved from holds none.
  LineArena& operator=(LineArena&& other) noexcept;
  ~LineArena() { LetGoChunks(); }

  // Room for size characters that stays where it is until the arena goes, or until it is
  // freed when it has a chunk to itself.
  char* Allocate(std::size_t size);
  // Frees room that was given a chunk of its own (a request larger than a quarter of a
  // chunk), as a long line's is once its text is held elsewhere, and says whether it
  // was; other room stays.
  bool FreeIfAlone(const char* room);
  // The bytes of every chunk taken.
  std::size_t Bytes() const { return bytes_; }

  // Chunks grow with what the arena holds, so that their count stays small and the room
  // left over in them a fraction of it.
  static constexpr std::size_t kFirstChunk = 4096;
  static constexpr std::size_t kLargestChunk = std::size_t{16} << 10;

 private:
  struct Chunk {
    std::unique_ptr<char[]> room;
    std::size_t size = 0;
  };
  // Keeps the chunks of the largest size for the arenas after this one, frees the rest.
  void LetGoChunks() noexcept;

  std::vector<Chunk> chunks_;
  std::unordered_map<const char*, Chunk> alone_;  // the rooms with a chunk to themselves
  char* next_ = nullptr;
  std::size_t left_ = 0;
  std::size_t bytes_ = 0;
};

}  // namespace korvante
