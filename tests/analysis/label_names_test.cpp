/*
 * Runs tables of strings through IsValidLabel and tables of source lines through
 * CollectExistingLabels. The first comparison is a plain yes or no; the second fills a Conversion
 * by hand, collects, and flattens the resulting label list into pairs of label and line number. No
 * load is involved, so the lines reach the collector exactly as a case spells them. An old label
 * is planted before collecting, which shows that a run replaces the list and its count instead of
 * adding to them.
 */
#include "analysis/label_names.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace korvante {
namespace {

struct LabelCase {
  const char* text;
  bool valid;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LabelCase. PrintToString escapes bytes such as the tab and \xc4, which keeps failure output
// readable.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.text)); }

class IsValidLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(IsValidLabelTest, Table) {
  EXPECT_EQ(IsValidLabel(GetParam().text), GetParam().valid) << '"' << GetParam().text << '"';
}

// Read together, the cases give the rule: at least one character and then a full stop, which may
// occur nowhere else. A letter, # or + may come first; digits, - and $ are accepted only later,
// and + is not, so +A. passes while A+B. and -A. fail. No length tried here is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, IsValidLabelTest,
    ::testing::Values(LabelCase{"R1.", true}, LabelCase{"#LOOP-1.", true}, LabelCase{"+A.", true},
                      LabelCase{"A.", true}, LabelCase{"A-.", true}, LabelCase{"r1.", true},
                      LabelCase{"A#@/_$-9.", true}, LabelCase{"#.", true},
                      LabelCase{"F12345678901234567890.", true}, LabelCase{"A+B.", false},
                      LabelCase{"-A.", false}, LabelCase{"$A.", false}, LabelCase{"@A.", false},
                      LabelCase{"1A.", false}, LabelCase{"A.B.", false}, LabelCase{"R1..", false},
                      LabelCase{"R1", false}, LabelCase{".", false}, LabelCase{"", false},
                      LabelCase{"A B.", false}, LabelCase{"A\tB.", false}, LabelCase{"\xc4.", false},
                      LabelCase{"A\xc4.", false}, LabelCase{" A.", false},
                      // any length
                      LabelCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ-12345.", true},
                      LabelCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ-123456.", true},
                      LabelCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ#@/_$-1234567.", true},
                      LabelCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ#@/_$-123456'.", false}));

using Found = std::vector<std::pair<std::string, std::string>>;  // label, its line number

// The expected labels stand in the list's own sorted order, not in source order, because the
// comparison goes by position.
struct CollectCase {
  const char* name;
  std::vector<std::string> lines;
  Found labels;
};
void PrintTo(const CollectCase& c, std::ostream* os) { *os << c.name; }

class CollectExistingLabelsTest : public ::testing::TestWithParam<CollectCase> {};

TEST_P(CollectExistingLabelsTest, Table) {
  Conversion ws;
  ws.existingLabels.Add("OLD.");  // an earlier load's label is gone afterwards
  ws.sourceLines.assign(GetParam().lines.begin(), GetParam().lines.end());
  CollectExistingLabels(ws);

  Found found;
  for (const auto& [label, number] : ws.existingLabels.InOrder()) {
    // A null here ends the test, since the next lines dereference number.
    ASSERT_NE(number, nullptr);
    // The line number stays the only piece even when a label was defined twice.
    EXPECT_EQ(number->pieceCount, 1);
    found.emplace_back(label, number->GetPiece(0));
  }
  EXPECT_EQ(found, GetParam().labels);
  EXPECT_EQ(ws.definedLabelCount, static_cast<int>(GetParam().labels.size()));
}

const std::vector<std::string> kHead{"0100 DEFINE DATA", "0200 END-DEFINE"};

std::vector<std::string> AfterDefinitions(std::vector<std::string> lines) {
  lines.insert(lines.begin(), kHead.begin(), kHead.end());
  return lines;
}

// The character after the four digits is passed over unread: 0300XR1. still gives R1., while
// 0300R1. loses its R and the remaining 1. fails the label rule. Only the text before the first
// full stop and blank is considered, so WRITE 'A. B' R1. yields nothing, although R1. follows.
// END-DEFINE. with a full stop ends the definitions and is not itself taken as a label.
INSTANTIATE_TEST_SUITE_P(
    Table, CollectExistingLabelsTest,
    ::testing::Values(
        CollectCase{"AfterEndDefine", AfterDefinitions({"0300 R1. READ EMPLOYEES BY NAME"}),
                    {{"R1.", "0300"}}},
        CollectCase{"NotBeforeOrOnTheEndDefineLine",
                    {"0100 R0. READ X", "0150 END-DEFINE.", "0300 R1. READ Y"}, {{"R1.", "0300"}}},
        CollectCase{"EndDefineTrimmedAndInAnyCase",
                    {"0100 R0. READ X", "0200 \t end-define  ", "0300 R1. READ Y"}, {{"R1.", "0300"}}},
        CollectCase{"EndDefineRightAfterTheNumber",
                    {"0100 R0. READ X", "0200END-DEFINE", "0300 R1. READ Y"}, {{"R1.", "0300"}}},
        CollectCase{"NoEndDefineCollectsFromTheFirstLine",
                    {"0100 R1. READ X", "0200 F1. FIND Y"}, {{"F1.", "0200"}, {"R1.", "0100"}}},
        CollectCase{"NotTheFirstWord", AfterDefinitions({"0300 READ EMPLOYEES. X"}), {}},
        CollectCase{"AsterisksAndBlanksPassedOver",
                    AfterDefinitions({"0300 * R1. READ", "0310 ** \t F1. FIND"}),
                    {{"R1.", "0300"}}},
        CollectCase{"UpperCased", AfterDefinitions({"0300 r1. read"}), {{"R1.", "0300"}}},
        CollectCase{"FinalFullStop", AfterDefinitions({"9999 END."}), {{"END.", "9999"}}},
        CollectCase{"NoBlankAfterTheFullStop", AfterDefinitions({"0300 R1.READ"}), {}},
        CollectCase{"LastDefinitionWins",
                    AfterDefinitions({"0300 R1. READ X", "0400 A1. GET Y", "0500 r1. FIND Z"}),
                    {{"A1.", "0400"}, {"R1.", "0500"}}},
        CollectCase{"RejectedByTheLabelRule", AfterDefinitions({"0300 1A. READ"}), {}},
        CollectCase{"OfAnyLength", AfterDefinitions({"0300 READ-EVERY-EMPLOYEE-BY-NAME-AND-CITY. READ"}),
                    {{"READ-EVERY-EMPLOYEE-BY-NAME-AND-CITY.", "0300"}}},
        CollectCase{"NoBlankAfterTheNumber", AfterDefinitions({"0300R1. READ"}), {}},
        CollectCase{"CharacterAfterTheNumberNotExamined", AfterDefinitions({"0300XR1. READ"}),
                    {{"R1.", "0300"}}},
        CollectCase{"OnlyTheFirstFullStopBlankCounts",
                    AfterDefinitions({"0300 WRITE 'A. B' R1. READ"}), {}},
        CollectCase{"SortedWithoutRegardToCase",
                    AfterDefinitions({"0300 ZZ. READ X", "0400 #B. READ Y", "0500 aa. READ Z"}),
                    {{"#B.", "0400"}, {"AA.", "0500"}, {"ZZ.", "0300"}}}),
    [](const auto& info) { return info.param.name; });

TEST(CollectExistingLabels, AnEmptySourceHasNoLabels) {
  Conversion ws;
  ws.existingLabels.Add("OLD.");
  // Set to 1 so that the zero expected below must come from a reset, not from the initial state.
  ws.definedLabelCount = 1;
  CollectExistingLabels(ws);
  EXPECT_EQ(ws.existingLabels.Count(), 0);
  EXPECT_EQ(ws.definedLabelCount, 0);
}

}  // namespace
}  // namespace korvante
