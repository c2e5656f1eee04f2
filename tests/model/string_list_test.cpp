/*
 * Checks a map whose text keys ignore letter case, a list that keeps insertion order and
 * duplicates, and the splitting of raw bytes into lines. The map tests store counted objects, so
 * the live count shows whether a refused, replaced, removed or copied entry freed or cloned its
 * object. Their work sits in an inner scope, so the maps are destroyed before the last check for
 * zero. Line splitting is driven by a table of inputs and expected lines.
 */
#include "model/case_insensitive_string_map.h"
#include "model/string_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvante {
namespace {

// An object that counts how many of its kind are alive, to see the list free them.
struct Tracked {
  explicit Tracked(int id) : id(id) { ++alive; }
  // A copy counts as a new object. The implicit copy constructor would skip the increment while
  // the destructor still decremented, so copying a map would push the count below zero.
  Tracked(const Tracked& other) : id(other.id) { ++alive; }
  ~Tracked() { --alive; }
  int id;
  // Shared by the tests in the process: one that left an object alive would upset the exact counts
  // of a later one.
  static inline int alive = 0;
};

std::vector<std::string> Texts(const StringList<Tracked>& list) {
  std::vector<std::string> texts;
  for (const auto& entry : list) texts.push_back(entry.text);
  return texts;
}

TEST(CaseInsensitiveStringMap, KeepsCaseInsensitiveOrderAndRefusesAnEqualText) {
  {
    CaseInsensitiveStringMap<Tracked> list;
    auto texts = [&] {
      std::vector<std::string> in;
      for (const auto& entry : list.InOrder()) in.emplace_back(entry.text);
      return in;
    };
    list.Add("R2.", std::make_unique<Tracked>(1));
    list.Add("loop1.", std::make_unique<Tracked>(2));
    list.Add("A1.", std::make_unique<Tracked>(3));
    ASSERT_EQ(texts(), (std::vector<std::string>{"A1.", "loop1.", "R2."}));

    // An equal text, in other letter case: nothing added, the entry and its object
    // kept, the offered object freed.
    EXPECT_FALSE(list.Add("LOOP1.", std::make_unique<Tracked>(4)));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ObjectOf("Loop1.")->id, 2);
    EXPECT_EQ(Tracked::alive, 3);

    EXPECT_TRUE(list.Add("B."));  // a new text goes to its sorted place
    EXPECT_EQ(texts(), (std::vector<std::string>{"A1.", "B.", "loop1.", "R2."}));
    EXPECT_TRUE(list.Contains("r2."));
    // Only letter case is ignored; without its full stop the text is another key.
    EXPECT_FALSE(list.Contains("R2"));
    // Added without an object, so the entry is found but holds null.
    EXPECT_EQ(list.ObjectOf("b."), nullptr);

    list.SetObject("r2.", std::make_unique<Tracked>(6));  // the old object is freed
    EXPECT_EQ(list.ObjectOf("R2.")->id, 6);
    // Four entries but three objects, since "B." has none: ids 2, 3 and 6.
    EXPECT_EQ(Tracked::alive, 3);
    list.Remove("a1.");
    EXPECT_EQ(Tracked::alive, 2);
    EXPECT_EQ(texts(), (std::vector<std::string>{"B.", "loop1.", "R2."}));

    list.Clear();
    EXPECT_EQ(Tracked::alive, 0);
    // Gives the map something to free again, so the zero after the scope tests its destructor and
    // not just Clear.
    list.Add("X.", std::make_unique<Tracked>(5));
  }
  EXPECT_EQ(Tracked::alive, 0);  // the list frees what it owns when it goes
}

// Enough entries to grow the map several times and to give long probe chains, removed
// in an order that empties places in the middle of them.
TEST(CaseInsensitiveStringMap, FindsEveryEntryThroughGrowthRemovalAndCopy) {
  {
    constexpr int kCount = 3000;
    auto text = [](int i) { return "L" + std::to_string(i) + "."; };
    CaseInsensitiveStringMap<Tracked> map;
    map.Reserve(10);
    for (int i = 0; i < kCount; ++i) ASSERT_TRUE(map.Add(text(i), std::make_unique<Tracked>(i)));
    // Removes 0, 3, ... 2997 by lower-case keys, 1000 of the 3000 entries.
    for (int i = 0; i < kCount; i += 3) map.Remove("l" + std::to_string(i) + ".");
    map.Remove("L-1.");  // not held: nothing changes
    // Taken between the two removals, so it keeps the remainders 1 and 2 while the map goes on to
    // lose remainder 1.
    const CaseInsensitiveStringMap<Tracked> copy = map;
    for (int i = 1; i < kCount; i += 3) map.Remove(text(i));
    for (int i = 0; i < kCount; ++i) {
      const bool inMap = i % 3 == 2, inCopy = i % 3 != 0;
      ASSERT_EQ(map.Contains(text(i)), inMap) << i;
      ASSERT_EQ(copy.Contains(text(i)), inCopy) << i;
      if (inMap) {
        EXPECT_EQ(map.ObjectOf(text(i))->id, i);
      }
      if (inCopy) {
        EXPECT_EQ(copy.ObjectOf(text(i))->id, i);
      }
    }
    EXPECT_EQ(map.Count(), kCount / 3);
    EXPECT_EQ(copy.Count(), 2 * kCount / 3);
    // 1000 objects in the map and 2000 in the copy: the copy owns clones and shares none.
    EXPECT_EQ(Tracked::alive, kCount / 3 + 2 * kCount / 3);
    // 2 leaves remainder 2 and is still held, so its key is refused; 0 went in the first removal,
    // so its key is free again.
    EXPECT_FALSE(map.Add("l2.", std::make_unique<Tracked>(-1)));
    EXPECT_TRUE(map.Add("L0.", std::make_unique<Tracked>(-1)));
    EXPECT_EQ(map.ObjectOf("l0.")->id, -1);
  }
  EXPECT_EQ(Tracked::alive, 0);
}

TEST(StringList, UnsortedKeepsOrderAndDuplicatesAndFindsTheFirst) {
  StringList<Tracked> list;
  EXPECT_EQ(list.Add("READ", std::make_unique<Tracked>(1)), 0);
  EXPECT_EQ(list.Add("FIND", std::make_unique<Tracked>(2)), 1);
  EXPECT_EQ(list.Add("read", std::make_unique<Tracked>(3)), 2);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"READ", "FIND", "read"}));
  // Matches entries 0 and 2, and the lower index wins.
  EXPECT_EQ(list.IndexOf("Read"), 0);
  EXPECT_EQ(list.ObjectAt(list.IndexOf("READ"))->id, 1);
  EXPECT_EQ(list.IndexOf("GET"), -1);
}

// The name becomes the test's suffix, so it must be unique in the table and hold only characters
// valid in a test name.
struct SplitCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, BreaksAtCrLfLoneCrAndLoneLf) {
  EXPECT_EQ(SplitLines(GetParam().bytes), GetParam().lines);
}

// A break ends a line instead of separating two, so a final one adds no empty line. CR LF counts
// once but LF CR twice: "d\n\re" gives "d", "", "e". The last case passes its lengths, 8 and 6,
// because a plain literal would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitLinesTest,
    ::testing::Values(
        SplitCase{"CrLf", "0100 A\r\n0200 B\r\n", {"0100 A", "0200 B"}},
        SplitCase{"LoneCr", "0100 A\r0200 B\r", {"0100 A", "0200 B"}},
        SplitCase{"LoneLf", "0100 A\n0200 B\n", {"0100 A", "0200 B"}},
        SplitCase{"Mixed", "a\r\nb\nc\rd\n\re", {"a", "b", "c", "d", "", "e"}},
        SplitCase{"CrBeforeCrLf", "a\r\r\nb", {"a", "", "b"}},
        SplitCase{"LastLineWithoutBreak", "0100 A\r\n0200 B", {"0100 A", "0200 B"}},
        SplitCase{"EmptyFile", "", {}},
        SplitCase{"OneBreakOnly", "\r\n", {""}},
        SplitCase{"EmptyLinesKept", "\r\na\r\n\r\n\nb\r\r", {"", "a", "", "", "b", ""}},
        SplitCase{"OtherBytesKept", std::string("a\0\tb\xe9 \r\n", 8), {std::string("a\0\tb\xe9 ", 6)}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace korvante
