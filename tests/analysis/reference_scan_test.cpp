/*
 * Checks how line-number references such as (0100) are found and turned into grid rows and
 * colours. Most cases run a complete load and then read the reference grid, the coloured text and
 * the statement count from the workspace, so they also depend on the load's line filter and its
 * numbered-source test. The last test bypasses the load: it gives random lines straight to
 * FindReferences and compares the result with PlainScan, a slow but simple scan of the same text
 * in one piece.
 */
#include "analysis/reference_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "analysis/source_loading.h"
#include "support/scripted_dialogs.h"
#include "support/workspace_fixture.h"
#include "window/source_commands.h"

namespace korvante {
namespace {

// Performs the load in the constructor, so a test starts with grid and text already filled. The
// lines are joined with CR LF, and positions therefore count two characters per line end.
struct Loaded {
  explicit Loaded(const std::vector<std::string>& lines) {
    LoadSourceBytes(ws, dialogs, CrLf(lines));
  }
  Workspace ws;
  ScriptedDialogs dialogs;
};

TEST(ReferenceScan, ListsTheStatementAndItsReferenceWithTheirPositionsAndColours) {
  Loaded t({"0010 * DEMO", "0100 READ EMPLOYEES", "0200 DISPLAY NAME", "0300 LOOP (0100)"});
  const StringGrid& grid = t.ws.conversion.refGrid;
  const RichText& text = t.ws.conversion.sourceText;

  ASSERT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Row(0).label, "Label");
  EXPECT_EQ(CodeText(grid, text, 0), "Source Code");
  EXPECT_EQ(grid.Row(1).label, "0100");
  EXPECT_EQ(CodeText(grid, text, 1), "0100 READ EMPLOYEES");
  EXPECT_EQ(grid.Row(1).line, 1);
  EXPECT_EQ(RowPosition(grid, text, 1), 13);
  EXPECT_EQ(grid.Row(2).label, "");
  EXPECT_EQ(CodeText(grid, text, 2), "0300 LOOP (0100)");
  EXPECT_EQ(grid.Row(2).line, 3);
  EXPECT_EQ(RowPosition(grid, text, 2), 64);
  EXPECT_EQ(RowPosition(grid, text, 0), 0);
  EXPECT_EQ(t.ws.conversion.referencedStatementCount, 1);

  // Every character is checked, which also proves that the brackets and the rest of each line keep
  // the default colour.
  for (int pos = 0; pos < text.Length(); ++pos) {
    Colour expected = pos >= 13 && pos < 17   ? Colour::Blue
                      : pos >= 64 && pos < 68 ? Colour::Red
                                              : Colour::Default;
    EXPECT_EQ(text.ColourAt(pos), expected) << pos;
  }
  EXPECT_EQ(t.ws.view.caret, 0);
}

// A statement row points at column 0, where its line number begins; a reference row points at the
// first digit inside the bracket, past any blanks.
struct ExpectedRow {
  std::string label;  // empty for a reference row
  int line;
  int column;  // of the row's position within its line
};

struct ScanCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<ExpectedRow> rows;
  int rowCount;  // 2 when no reference was found at all, 1 when every one was dropped
};
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class ReferenceGrid : public ::testing::TestWithParam<ScanCase> {};

// The expected colours are derived from the expected rows, so one table entry fixes labels,
// positions, colours and the statement count together.
TEST_P(ReferenceGrid, Table) {
  const ScanCase& c = GetParam();
  Loaded t(c.lines);
  const StringGrid& grid = t.ws.conversion.refGrid;
  const RichText& text = t.ws.conversion.sourceText;

  // Must be fatal, because the loop below reads grid rows up to the expected number.
  ASSERT_EQ(grid.RowCount(), c.rowCount);
  std::vector<Colour> colours(static_cast<std::size_t>(text.Length()), Colour::Default);
  int statements = 0;
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    const ExpectedRow& expected = c.rows[i];
    EXPECT_EQ(grid.Row(r).label, expected.label) << "row " << r;
    EXPECT_EQ(grid.Row(r).line, expected.line) << "row " << r;
    // Indexing c.lines by the view's line works only while the load keeps every line of a case, so
    // each line must begin with a number that passes the filter.
    EXPECT_EQ(CodeText(grid, text, r), c.lines[expected.line]) << "row " << r;
    const Position position = RowPosition(grid, text, r);
    EXPECT_EQ(position, text.LineStart(expected.line) + expected.column) << "row " << r;
    const bool statement = !expected.label.empty();
    statements += statement;
    for (int k = 0; k < 4; ++k) colours[position + k] = statement ? Colour::Blue : Colour::Red;
  }
  EXPECT_EQ(t.ws.conversion.referencedStatementCount, statements);
  for (int pos = 0; pos < text.Length(); ++pos)
    EXPECT_EQ(text.ColourAt(pos), colours[pos]) << "position " << pos;
}

const char* kHead = "0010 * X";  // keeps the referenced lines off the first line

// A reference is listed only if the first line with its number starts, after blanks and asterisks,
// with a referable keyword. With 0100 WRITE A before 0100 READ B, the WRITE decides and the
// reference is dropped. The row count includes the header: nine keywords with one reference each
// make 1 + 9 * 2 = 19. It also tells two empty results apart: (0500) is a well-formed reference to
// a missing line and leaves 1 row, while (100) is no reference and leaves 2.
INSTANTIATE_TEST_SUITE_P(
    Table, ReferenceGrid,
    ::testing::Values(
        ScanCase{"ReferencesBeforeAndAfterInTextOrder",
                 {kHead, "0100 X (0200)", "0200 READ F", "0300 Y (0200)"},
                 {{"0200", 2, 0}, {"", 1, 8}, {"", 3, 8}}, 4},
        ScanCase{"SlashEndsAReference",
                 {kHead, "0100 READ F", "0200 ESCAPE (0100/2)"}, {{"0100", 1, 0}, {"", 2, 13}}, 3},
        ScanCase{"LeadingBlanksPassedOver",
                 {kHead, "0100 READ F", "0200 X (  0100)"}, {{"0100", 1, 0}, {"", 2, 10}}, 3},
        ScanCase{"TrailingBlankMakesFiveCharacters",
                 {kHead, "0100 READ F", "0200 X (0100 )"}, {}, 2},
        ScanCase{"TabIsNotPassedOver", {kHead, "0100 READ F", "0200 X (\t0100)"}, {}, 2},
        ScanCase{"TooShortZeroOrNotDigits",
                 {kHead, "0100 READ F", "0200 X (100) (0000) (ABCD) (0100.)"}, {}, 2},
        ScanCase{"ParenthesisRightAfterTheOpeningOne",
                 {kHead, "0100 READ F", "0200 X ((0100)"}, {}, 2},
        ScanCase{"ParenthesisAfterTheOpeningBlanks",
                 {kHead, "0100 READ F", "0200 X (  (0100)"}, {}, 2},
        ScanCase{"ParenthesisAfterOtherText",
                 {kHead, "0100 READ F", "0200 X ( x(0100)"}, {{"0100", 1, 0}, {"", 2, 11}}, 3},
        ScanCase{"ClosingParenthesisOnALaterLine",
                 {kHead, "0100 READ F", "0200 X (0100", "0300 Y (0100)"},
                 {{"0100", 1, 0}, {"", 3, 8}}, 3},
        ScanCase{"OpeningWithoutClosingOrSlash", {kHead, "0100 READ F", "0200 X (0100"}, {}, 2},
        ScanCase{"AsteriskBeforeTheStatementSkipped",
                 {kHead, "0100 * READ X", "0200 LOOP (0100)"}, {{"0100", 1, 0}, {"", 2, 11}}, 3},
        ScanCase{"TabBeforeTheStatementTrimmed",
                 {kHead, "0100\tREAD X", "0200 (0100)"}, {{"0100", 1, 0}, {"", 2, 6}}, 3},
        ScanCase{"CallFileAndCallLoopButNotCallProgram",
                 {kHead, "0100 CALL FILE 'X'", "0200 call  loop", "0300 CALL 'PROG'",
                  "0400 X (0100) (0200) (0300)"},
                 {{"0100", 1, 0}, {"", 4, 8}, {"0200", 2, 0}, {"", 4, 15}}, 5},
        ScanCase{"CallAloneOrBeforeATab",
                 {kHead, "0100 CALL", "0200 CALL\tLOOP", "0300 X (0100) (0200)"}, {}, 1},
        ScanCase{"EveryReferableKeyword",
                 {kHead, "0100 find A", "0110 For B", "0120 GET C", "0130 READ D",
                  "0140 Histogram E", "0150 REPEAT", "0160 SETTIME", "0170 SORT F", "0180 STORE G",
                  "0900 (0100)(0110)(0120)(0130)(0140)(0150)(0160)(0170)(0180)"},
                 {{"0100", 1, 0}, {"", 10, 6},  {"0110", 2, 0}, {"", 10, 12}, {"0120", 3, 0},
                  {"", 10, 18},   {"0130", 4, 0}, {"", 10, 24}, {"0140", 5, 0}, {"", 10, 30},
                  {"0150", 6, 0}, {"", 10, 36},   {"0160", 7, 0}, {"", 10, 42}, {"0170", 8, 0},
                  {"", 10, 48},   {"0180", 9, 0}, {"", 10, 54}},
                 19},
        ScanCase{"KeywordsComparedAsWholeWords",
                 {kHead, "0100 READ(5) X", "0110 READ. Y", "0120 READING Z", "0130 WRITE W",
                  "0200 (0100)(0110)(0120)(0130)"},
                 {}, 1},
        ScanCase{"NothingButBlanksAndAsterisks", {kHead, "0100 ** * ", "0200 (0100)"}, {}, 1},
        ScanCase{"TheFirstOfTwoLinesWithTheNumber",
                 {kHead, "0100 READ A", "0100 FIND B", "0200 X (0100)"},
                 {{"0100", 1, 0}, {"", 3, 8}}, 3},
        ScanCase{"TheFirstOfTwoLinesDecidesEvenWhenNotReferable",
                 {kHead, "0100 WRITE A", "0100 READ B", "0200 X (0100)"}, {}, 1},
        ScanCase{"LabelledStatementNotListed",
                 {kHead, "0100 R1. READ EMPLOYEES", "0200 LOOP (0100)"}, {}, 1},
        ScanCase{"OrderOfFirstReference",
                 {kHead, "0100 READ A", "0200 FIND B", "0300 X (0200)", "0400 Y (0100) (0200)"},
                 {{"0200", 2, 0}, {"", 3, 8}, {"", 4, 15}, {"0100", 1, 0}, {"", 4, 8}}, 6},
        ScanCase{"OneRowPerReferenceOnTheSameLine",
                 {kHead, "0100 READ A", "0200 X (0100) (0100)"},
                 {{"0100", 1, 0}, {"", 2, 8}, {"", 2, 15}}, 4},
        ScanCase{"ReferencesInCommentsAndStringsCount",
                 {kHead, "0100 READ A", "0200 * SEE (0100)", "0300 WRITE '(0100)'"},
                 {{"0100", 1, 0}, {"", 2, 12}, {"", 3, 13}}, 4},
        ScanCase{"OnlyMissingLines", {kHead, "0100 READ A", "0200 X (0500) (0600)"}, {}, 1},
        // Only four decimal digits make a reference, though other forms read as numbers
        // and lines may begin with them.
        ScanCase{"OnlyDecimalDigits",
                 {kHead, "0100 READ A", "+100 READ B", "x01a READ C", "$01A READ D",
                  "0200 X (+100) (x01a) ($01A) (0x64) (0100)"},
                 {{"0100", 1, 0}, {"", 5, 36}}, 3},
        ScanCase{"AReferenceToTheFirstLineIsResolved",
                 {"0100 READ X", "0200 LOOP (0100)"}, {{"0100", 0, 0}, {"", 1, 11}}, 3}),
    [](const auto& info) { return info.param.name; });

// The first line has no blank after its number, so the source is not shown. The reference (0200)
// is still found but has no shown line to stand for, hence the header alone and not the blank row
// of a source without references.
TEST(ReferenceScan, ASourceThatIsNotShownListsNoStatement) {
  Loaded t({"0100DEFINE DATA", "0200 READ X", "0300 LOOP (0200)"});
  EXPECT_FALSE(t.ws.conversion.isNumberedSource);
  EXPECT_EQ(t.ws.conversion.refGrid.RowCount(), 1);
  EXPECT_EQ(t.ws.conversion.referencedStatementCount, 0);
}

struct FlatEntry {
  std::string key;
  std::vector<Position> positions;
};

// The scan step by step over the flat text: from each "(" the nearer of the first ")"
// and the first "/" after it, searched anew each time.
std::vector<FlatEntry> PlainScan(const std::string& text) {
  // Kept in order of first reference, since the comparison with FindReferences goes by index.
  std::vector<FlatEntry> entries;
  for (std::size_t p = text.find('('); p != std::string::npos;) {
    // npos is the largest value of its type, so min picks the terminator that exists when the
    // other is missing.
    std::size_t terminator = std::min(text.find(')', p + 1), text.find('/', p + 1));
    // Without a terminator after this bracket there is none after a later one either.
    if (terminator == std::string::npos) break;
    std::size_t q = p + 1;
    while (q < terminator && text[q] == ' ') ++q;
    std::string candidate = text.substr(q, terminator - q);
    bool digits = candidate.size() == 4 && candidate != "0000" &&
                  candidate.find_first_not_of("0123456789") == std::string::npos;
    if (digits) {
      auto entry = std::find_if(entries.begin(), entries.end(),
                                [&](const FlatEntry& e) { return e.key == candidate; });
      // insert may move the storage, so the iterator it returns replaces the old one.
      if (entry == entries.end()) entry = entries.insert(entries.end(), {candidate, {}});
      entry->positions.push_back(static_cast<Position>(q));
    }
    // Resumes after the first non-blank character, not after the terminator. In "((0100)" q is the
    // second bracket, which is thereby skipped, and nothing is found; in "( x(0100)" q is the x,
    // so the second bracket starts a new search and 0100 is found.
    p = text.find('(', q + 1);
  }
  return entries;
}

TEST(FindReferences, AgreesWithAStepByStepScanOnRandomText) {
  // The fixed seed gives the same texts in each run, so a failure can be repeated.
  std::mt19937 random(42);
  const std::string pieces[] = {"(", ")", "/", " ", "  ", "\r\n", "0", "1", "0100", "0000",
                                "x", "(0200)", "( 0300/", "((0100)", "$01A"};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int k = 0; k < 60; ++k) text += pieces[random() % std::size(pieces)];
    // The split below emits a line only when it meets a line end, so the last line needs one too.
    text += "\r\n";
    std::vector<std::string> lines;
    std::vector<Position> lineStarts;
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(text.substr(start, end - start));
      lineStarts.push_back(static_cast<Position>(start));
    }
    // The views point into lines, which must stay unchanged during the call.
    auto found = FindReferences(std::vector<std::string_view>(lines.begin(), lines.end()));
    auto expected = PlainScan(text);
    ASSERT_EQ(found.size(), expected.size()) << text;
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].key, expected[i].key) << text;
      std::vector<Position> positions;
      // Turns line and column into an offset in the whole text, the form PlainScan reports: column
      // 3 of a line starting at 7 becomes 10.
      for (const auto& place : found[i].places) positions.push_back(lineStarts[place.line] + place.column);
      EXPECT_EQ(positions, expected[i].positions) << text;
    }
  }
}

}  // namespace
}  // namespace korvante
