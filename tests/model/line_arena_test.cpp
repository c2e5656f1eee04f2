#include "model/line_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace korvante {
namespace {

constexpr std::size_t kRequest = LineArena::kLargestChunk / 8;

// Fills an arena with requests of kRequest bytes, each holding its own mark, and checks
// every mark after all of them are written.
std::vector<char*> FillAndCheck(LineArena& arena, int requests, char mark) {
  std::vector<char*> rooms;
  for (int i = 0; i < requests; ++i) {
    rooms.push_back(arena.Allocate(kRequest));
    std::memset(rooms.back(), mark + i % 7, kRequest);
  }
  for (int i = 0; i < requests; ++i) {
    EXPECT_EQ(std::string(rooms[i], kRequest), std::string(kRequest, static_cast<char>(mark + i % 7))) << i;
  }
  return rooms;
}

bool LiesIn(const char* room, const std::vector<char*>& rooms) {
  return std::any_of(rooms.begin(), rooms.end(), [&](const char* r) { return room >= r && room < r + kRequest; });
}

// The next arena takes the chunks the last one let go; its room never overlaps room
// still handed out, and an arena counts only the chunks it took itself.
TEST(LineArena, NextArenaTakesTheChunksLetGo) {
  std::vector<char*> first;
  std::size_t firstBytes = 0;
  {
    LineArena arena;
    first = FillAndCheck(arena, 64, 'a');
    firstBytes = arena.Bytes();
  }
  // Blocks of a chunk's size taken meanwhile would take the freed chunks back from the
  // heap; the spares are not the heap's.
  std::vector<std::unique_ptr<char[]>> meanwhile;
  for (int i = 0; i < 64; ++i) meanwhile.push_back(std::make_unique<char[]>(LineArena::kLargestChunk));
  LineArena next;
  const std::vector<char*> rooms = FillAndCheck(next, 64, 'k');
  EXPECT_EQ(next.Bytes(), firstBytes);
  EXPECT_TRUE(std::any_of(rooms.begin(), rooms.end(), [&](char* room) { return LiesIn(room, first); }));

  LineArena alongside;  // the spares went to next: alongside's room is its own
  const std::vector<char*> more = FillAndCheck(alongside, 64, 'u');
  for (char* room : more) EXPECT_FALSE(LiesIn(room, rooms));

  LineArena moved(std::move(next));  // moved room stays where it is
  for (int i = 0; i < 64; ++i) EXPECT_EQ(rooms[i][kRequest - 1], static_cast<char>('k' + i % 7)) << i;
  moved = std::move(alongside);  // moved's own chunks are let go first
  EXPECT_EQ(moved.Bytes(), firstBytes);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(more[i][0], static_cast<char>('u' + i % 7)) << i;
}

// Room with a chunk to itself can be freed on its own; room in a shared chunk stays.
TEST(LineArena, FreesOnlyRoomWithAChunkToItself) {
  LineArena arena;
  char* shared = arena.Allocate(100);
  char* alone = arena.Allocate(LineArena::kLargestChunk);
  std::memset(alone, 'a', LineArena::kLargestChunk);
  const std::size_t bytes = arena.Bytes();
  EXPECT_FALSE(arena.FreeIfAlone(shared));
  EXPECT_TRUE(arena.FreeIfAlone(alone));
  EXPECT_EQ(arena.Bytes(), bytes - LineArena::kLargestChunk);
  EXPECT_FALSE(arena.FreeIfAlone(alone));  // freed once
  std::memset(shared, 's', 100);
  EXPECT_EQ(std::string(shared, 100), std::string(100, 's'));
}

// Arenas on threads side by side take and let go chunks at once, each keeping room of
// its own, and their threads end with the arenas gone.
TEST(LineArena, ArenasOnThreadsSideBySideKeepTheirRoom) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int round = 0; round < 3; ++round) {
        LineArena arena;
        FillAndCheck(arena, 200, static_cast<char>('a' + 3 * t + round));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace
}  // namespace korvante
