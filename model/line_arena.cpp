// LineArena: chunks handed out one after another, and kept for the arenas after it.
#include "model/line_arena.h"

#include <algorithm>
#include <mutex>
#include <new>

namespace korvante {
namespace {

// The chunks of the largest size that arenas let go, kept for the arenas after them: a
// batch converts one source after another on each of its workers, and memory handed back
// to the system would be faulted in again page by page for the next source.
class SpareChunks {
 public:
  static constexpr std::size_t kMost = 256;  // 4 MB

  SpareChunks() {
    // Room for every spare at once, so that keeping one never allocates; without it
    // none is kept.
    try {
      chunks_.reserve(kMost);
    } catch (const std::bad_alloc&) {
    }
  }
  // A spare chunk, or none.
  std::unique_ptr<char[]> Take() {
    std::lock_guard lock(mutex_);
    if (chunks_.empty()) return nullptr;
    std::unique_ptr<char[]> chunk = std::move(chunks_.back());
    chunks_.pop_back();
    return chunk;
  }
  // Keeps chunk while there is room for it, else frees it.
  void Keep(std::unique_ptr<char[]>& chunk) noexcept {
    std::lock_guard lock(mutex_);
    if (chunks_.size() < chunks_.capacity()) chunks_.push_back(std::move(chunk));
  }

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<char[]>> chunks_;
};

// Never destroyed: an arena may be let go on any thread while the program ends.
SpareChunks& Spares() {
  static SpareChunks* const spares = new SpareChunks;
  return *spares;
}

std::unique_ptr<char[]> NewChunk(std::size_t size) {
  if (size == LineArena::kLargestChunk) {
    if (std::unique_ptr<char[]> spare = Spares().Take()) return spare;
  }
  return std::make_unique_for_overwrite<char[]>(size);
}

}  // namespace

LineArena& LineArena::operator=(LineArena&& other) noexcept {
  if (this == &other) return *this;
  LetGoChunks();
  chunks_ = std::move(other.chunks_);
  other.chunks_.clear();
  alone_ = std::move(other.alone_);
  other.alone_.clear();
  next_ = std::exchange(other.next_, nullptr);
  left_ = std::exchange(other.left_, 0);
  bytes_ = std::exchange(other.bytes_, 0);
  return *this;
}

// The spares are made before the first chunk of the largest size (NewChunk), so that
// keeping one allocates nothing.
void LineArena::LetGoChunks() noexcept {
  for (Chunk& chunk : chunks_)
    if (chunk.size == kLargestChunk) Spares().Keep(chunk.room);
  chunks_.clear();
  alone_.clear();
}

bool LineArena::FreeIfAlone(const char* room) {
  const auto found = alone_.find(room);
  if (found == alone_.end()) return false;
  bytes_ -= found->second.size;
  alone_.erase(found);
  return true;
}

// A request larger than a quarter of a chunk gets a chunk of its own, which leaves the
// room of the current chunk for the requests after it.
char* LineArena::Allocate(std::size_t size) {
  if (size > left_) {
    const std::size_t chunk = std::clamp(bytes_, kFirstChunk, kLargestChunk);
    const bool alone = size > chunk / 4;
    if (alone) {
      auto own = std::make_unique_for_overwrite<char[]>(size);
      char* room = own.get();
      alone_.emplace(room, Chunk{std::move(own), size});
      bytes_ += size;
      return room;
    }
    chunks_.push_back({NewChunk(chunk), chunk});
    bytes_ += chunk;
    next_ = chunks_.back().room.get();
    left_ = chunk;
  }
  char* room = next_;
  next_ += size;
  left_ -= size;
  return room;
}

}  // namespace korvante
