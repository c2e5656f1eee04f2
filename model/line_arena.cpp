// LineArena: chunks handed out one after another, and kept for the thread's next arena.
#include "model/line_arena.h"

#include <algorithm>
#include <new>

namespace korvante {
namespace {

// A thread converts one source after another. The chunks of the largest size that its
// arenas let go are kept for the arenas after them: memory handed back to the system
// would be faulted in again page by page for the next source.
constexpr std::size_t kMostSpareChunks = 256;  // 4 MB

// Readable until the thread ends, also by an arena let go after the spares are gone.
thread_local bool spareChunksGone = false;

struct SpareChunks {
  ~SpareChunks() { spareChunksGone = true; }
  std::vector<std::unique_ptr<char[]>> chunks;
};
thread_local SpareChunks spare;

std::unique_ptr<char[]> NewChunk(std::size_t size) {
  if (size == LineArena::kLargestChunk && !spareChunksGone && !spare.chunks.empty()) {
    std::unique_ptr<char[]> chunk = std::move(spare.chunks.back());
    spare.chunks.pop_back();
    return chunk;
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

void LineArena::LetGoChunks() noexcept {
  if (!spareChunksGone) {
    for (Chunk& chunk : chunks_) {
      if (chunk.size != kLargestChunk || spare.chunks.size() == kMostSpareChunks) continue;
      if (spare.chunks.capacity() == 0) {
        // Room for every spare at once, so that keeping a chunk never throws.
        try {
          spare.chunks.reserve(kMostSpareChunks);
        } catch (const std::bad_alloc&) {
          break;
        }
      }
      spare.chunks.push_back(std::move(chunk.room));
    }
  }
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
