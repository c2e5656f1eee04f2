#include "conversion/overflowed_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace korvante {
namespace {

// Every edit counts and is named in turn, in runs or not; a list added after another
// continues its last run.
TEST(OverflowedLines, NamesEveryEditInTurn) {
  OverflowedLines lines;
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(lines.Joined(","), "");

  lines.Add("0100");
  lines.Add("0100");
  lines.Add("0300");
  lines.Add("0100", 2);
  lines.Add("0500", 0);
  EXPECT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines.Joined(","), "0100,0100,0300,0100,0100");
  EXPECT_EQ(lines, (OverflowedLines{"0100", "0100", "0300", "0100", "0100"}));
  EXPECT_NE(lines, (OverflowedLines{"0100", "0300", "0100", "0100"}));

  OverflowedLines run;
  run.Add(OverflowedLines{"0200"});
  run.Add(lines);  // no run to continue
  run.Add(OverflowedLines{"0100", "0900"});  // continues the last run
  EXPECT_EQ(run, (OverflowedLines{"0200", "0100", "0100", "0300", "0100", "0100", "0100", "0900"}));
  EXPECT_EQ(run.Joined(", "), "0200, 0100, 0100, 0300, 0100, 0100, 0100, 0900");
  EXPECT_EQ(run.Joined(",", "Lines ", "."), "Lines 0200,0100,0100,0300,0100,0100,0100,0900.");
  EXPECT_EQ(OverflowedLines{}.Joined(",", "(", ")"), "()");
  EXPECT_EQ(run.size(), 8u);
}

// A hundred thousand edits of one line: each is named.
TEST(OverflowedLines, ManyEditsOfOneLineNameItEachTime) {
  OverflowedLines lines;
  for (int i = 0; i < 100000; ++i) lines.Add("0002");
  EXPECT_EQ(lines.size(), 100000u);
  const std::string joined = lines.Joined(",");
  EXPECT_EQ(joined.size(), 100000u * 5 - 1);
  EXPECT_EQ(joined.substr(0, 10), "0002,0002,");
  EXPECT_EQ(joined.substr(joined.size() - 5), ",0002");
}

}  // namespace
}  // namespace korvante
