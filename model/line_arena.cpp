// LineArena: chunks handed out one after another.
#include "model/line_arena.h"

#include <algorithm>

namespace korvante {

// A request larger than a quarter of a chunk gets a chunk of its own, which leaves the
// room of the current chunk for the requests after it.
char* LineArena::Allocate(std::size_t size) {
  if (size > left_) {
    const std::size_t chunk = std::clamp(bytes_, kFirstChunk, kLargestChunk);
    const bool alone = size > chunk / 4;
    chunks_.push_back(std::make_unique_for_overwrite<char[]>(alone ? size : chunk));
    bytes_ += alone ? size : chunk;
    if (alone) return chunks_.back().get();
    next_ = chunks_.back().get();
    left_ = chunk;
  }
  char* room = next_;
  next_ += size;
  left_ -= size;
  return room;
}

}  // namespace korvante
