/*
 * Checks how one line of template text is parsed into a keyword and a list of pieces, how a list
 * of lines is filed into a table, and how an entry is written out as text again. Two case tables
 * drive ParseTemplateLine directly, where -1 means accepted and the other codes each tell one kind
 * of fault. The later tests go through FillTemplateTable and CheckTemplateList, which prepare the
 * lines, count them and stop at the first fault. The last test joins both directions by reading,
 * writing and reading again.
 */
#include "templates/template_grammar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvante {
namespace {

using Pieces = std::vector<std::string>;

// Copies the pieces out by index so that two wrappers compare as plain vectors and a mismatch
// prints both lists. A wrapper without pieces gives an empty vector.
Pieces PiecesOf(const StringWrapper& wrapper) {
  Pieces pieces;
  for (int i = 0; i < wrapper.pieceCount; ++i) pieces.push_back(wrapper.GetPiece(i));
  return pieces;
}

struct ParseCase {
  const char* line;  // upper-cased and trimmed, as the fill hands it over
  // -1 for an accepted line, otherwise the fault code, 0 to 13 in the cases below.
  int code;
  // Empty for codes 0 to 2, but an empty keyword alone is no sign of failure: "LABEL()=E<SEQ1>."
  // is accepted with one.
  const char* keyword;
  Pieces pieces;  // checked for accepted lines only
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase. Failures then show the line instead of raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class ParseTemplateLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTemplateLineTest, GivesCodeKeywordAndPieces) {
  const ParseCase& c = GetParam();
  std::string keyword;
  StringWrapper wrapper;
  EXPECT_EQ(ParseTemplateLine(c.line, keyword, wrapper), c.code);
  // Compared for faulty lines too, because callers get the keyword even when a fault comes after
  // it.
  EXPECT_EQ(keyword, c.keyword);
  if (c.code == -1) {
    EXPECT_EQ(PiecesOf(wrapper), c.pieces);
  }
}

// Literal text is kept as it stands, <SEQn> becomes "*Sn" and <Vn> becomes "*Vn", in the order
// written: "<V2>L<SEQ2>" gives "*V2", "L", "*S2". Each line here has exactly one <SEQn>; <Vn> is
// optional and may stand on either side of it.
const ParseCase kAcceptedLines[] = {
    {"LABEL(FIND)=F<SEQ3>.", -1, "FIND", {"F", "*S3"}},
    {"LABEL(READ)=R<V3><SEQ2>.", -1, "READ", {"R", "*V3", "*S2"}},
    {"LABEL(CALL LOOP) = CL<SEQ2>.", -1, "CALL LOOP", {"CL", "*S2"}},
    {"LABEL(REPEAT)=<V2>L<SEQ2>.", -1, "REPEAT", {"*V2", "L", "*S2"}},
    {"LABEL(SORT)=<V2><SEQ2>.", -1, "SORT", {"*V2", "*S2"}},
    {"LABEL(FIND)=F<SEQ3>T.", -1, "FIND", {"F", "*S3", "T"}},
    {"LABEL(FIND)=F<SEQ3>-<V2>#.", -1, "FIND", {"F", "*S3", "-", "*V2", "#"}},
    // Blanks inside the brackets stay, at their ends they go.
    {"LABEL( CALL  FILE )=C<SEQ1>.", -1, "CALL  FILE", {"C", "*S1"}},
    {"LABEL()=E<SEQ1>.", -1, "", {"E", "*S1"}},
    // Text between ")" and "=" and after the first "." is not looked at.
    {"LABEL(FIND) ANY=F<SEQ3>. <V1> ANY", -1, "FIND", {"F", "*S3"}},
    {"LABEL(FIND)=F<SEQ3>  .", -1, "FIND", {"F", "*S3"}},
    {"LABEL(FIND)=F<SEQ3>X.Y<V1>.", -1, "FIND", {"F", "*S3", "X"}},
    // Five pieces are held: the text of a third component is then dropped.
    {"LABEL(FIND)=A<V1>B<SEQ1>C<X1>D.", -1, "FIND", {"A", "*V1", "B", "*S1", "C"}},
    // A literal "*S" or "*V" with a digit is tried as a component of that width.
    {"LABEL(FIND)=F<SEQ1>*S2.", -1, "FIND", {"F", "*S1", "*S2"}},
    {"LABEL(FIND)=F<SEQ1>*V2.", -1, "FIND", {"F", "*S1", "*V2"}},
    // Its width is the one digit after the letter; what follows is not looked at.
    {"LABEL(FIND)=F<SEQ1>*S12.", -1, "FIND", {"F", "*S1", "*S12"}},
    {"LABEL(FIND)=F<SEQ1>*V12.", -1, "FIND", {"F", "*S1", "*V12"}},
    // A label's length is not limited, however far its sequence number may grow.
    {"LABEL(READ)=RQQQQQQQQQQQQQQQQQQQQQQQQQQQ<SEQ1>.", -1, "READ", {"RQQQQQQQQQQQQQQQQQQQQQQQQQQQ", "*S1"}},
    {"LABEL(READ)=RQQQQQQQQQQQQQQQQQQQQQQQQQQQ<SEQ5>.", -1, "READ", {"RQQQQQQQQQQQQQQQQQQQQQQQQQQQ", "*S5"}},
    {"LABEL(READ)=ABCDEFGHIJKLMNOPQRSTUVWXYZABCD<SEQ1>.", -1, "READ", {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", "*S1"}},
};

// Several lines break more than one rule, so the expected code also fixes the order of the checks.
// "LABEL FIND)" lacks both "=" and "LABEL(" and gives 0, not 1. "<V1><V0>" gives 8 for the second
// V before 9 for its digit, and "<SEQ1><SEQ0>" gives 6 before 7. The same text can give another
// code by position: "<V>" is 4 and "<SEQ>" is 5 as first component, but both are 10 as second.
const ParseCase kFaultyLines[] = {
    {"LABEL(FIND)F<SEQ3>.", 0, "", {}},
    {"LABEL(FIND)", 0, "", {}},
    {"LABEL (FIND)=F<SEQ3>.", 1, "", {}},
    {"LABE=F<SEQ3>.", 1, "", {}},
    {"LABEL(FIND=F<SEQ3>.)", 2, "", {}},
    // From here on the keyword is known even though the line fails.
    {"LABEL(FIND)=F<SEQ3>", 3, "FIND", {}},
    {"LABEL(FIND)=F.", 4, "FIND", {}},
    {"LABEL(FIND)=F.<SEQ3>.", 4, "FIND", {}},
    {"LABEL(FIND)=F<SEQ3.", 4, "FIND", {}},
    {"LABEL(FIND)=F<>.", 4, "FIND", {}},
    // Component texts as first component.
    {"LABEL(FIND)=F<V>.", 4, "FIND", {}},
    {"LABEL(FIND)=F<SEQ>.", 5, "FIND", {}},
    {"LABEL(FIND)=F<SEQ12>.", 5, "FIND", {}},
    {"LABEL(FIND)=F<SEX3>.", 5, "FIND", {}},
    {"LABEL(FIND)=F<X1>.", 5, "FIND", {}},
    {"LABEL(FIND)=F< V3>.", 5, "FIND", {}},
    {"LABEL(FIND)=F<V12>.", 5, "FIND", {}},
    {"LABEL(FIND)=F<SEQ0>.", 7, "FIND", {}},
    {"LABEL(FIND)=F<SEQA>.", 7, "FIND", {}},
    {"LABEL(FIND)=F<V0><SEQ1>.", 9, "FIND", {}},
    {"LABEL(FIND)=F<VV><SEQ1>.", 9, "FIND", {}},
    // Component texts as second component.
    {"LABEL(FIND)=F<V1><V>.", 10, "FIND", {}},
    {"LABEL(FIND)=F<V1><SEQ>.", 10, "FIND", {}},
    {"LABEL(FIND)=F<V1><SEQ12>.", 10, "FIND", {}},
    {"LABEL(FIND)=F<SEQ1><X1>.", 10, "FIND", {}},
    {"LABEL(FIND)=F<SEQ1>< V3>.", 10, "FIND", {}},
    {"LABEL(FIND)=F<SEQ1><V12>.", 10, "FIND", {}},
    {"LABEL(FIND)=F<SEQ1><V3.", 10, "FIND", {}},
    {"LABEL(FIND)=F<SEQ1>A<>.", 10, "FIND", {}},
    {"LABEL(FIND)=F<V1><SEQ0>.", 7, "FIND", {}},
    {"LABEL(FIND)=F<V1><SEQA>.", 7, "FIND", {}},
    {"LABEL(FIND)=F<SEQ3><SEQ2>.", 6, "FIND", {}},
    {"LABEL(FIND)=F<SEQ1><SEQ0>.", 6, "FIND", {}},
    {"LABEL(FIND)=F<SEQ1><SEQA>.", 6, "FIND", {}},
    {"LABEL(FIND)=F<SEQ1><V0>.", 9, "FIND", {}},
    {"LABEL(FIND)=F<SEQ1><VV>.", 9, "FIND", {}},
    {"LABEL(FIND)=F<V1><V2>.", 8, "FIND", {}},
    {"LABEL(FIND)=F<V1><V0>.", 8, "FIND", {}},
    {"LABEL(FIND)=F<V1><VV>.", 8, "FIND", {}},
    {"LABEL(FIND)=F<V3>.", 11, "FIND", {}},
    {"LABEL(FIND)=F<V1>A.", 11, "FIND", {}},
    // The trial label.
    {"LABEL(FIND)=<SEQ3>.", 13, "FIND", {}},
    {"LABEL(FIND)=F <SEQ3>.", 13, "FIND", {}},
    {"LABEL(FIND)=F'<SEQ3>.", 13, "FIND", {}},
    {"LABEL(FIND)=F<SEQ1><V1><X1>D.", 13, "FIND", {}},
    {"LABEL(FIND)=F<SEQ1>*.", 13, "FIND", {}},
    {"LABEL(FIND)=F<SEQ1>*S.", 13, "FIND", {}},
    {"LABEL(FIND)=F<SEQ1>*SA.", 13, "FIND", {}},
    {"LABEL(FIND)=F<SEQ1>*X5.", 12, "FIND", {}},
};

// Both tables run through the one test body. Cases are numbered by their place in the table, so
// inserting a row renames the tests after it.
INSTANTIATE_TEST_SUITE_P(Accepted, ParseTemplateLineTest, ::testing::ValuesIn(kAcceptedLines));
INSTANTIATE_TEST_SUITE_P(Faulty, ParseTemplateLineTest, ::testing::ValuesIn(kFaultyLines));

TEST(FillTemplateTable, UpperCasesAndTrimsEachLineBeforeParsing) {
  TemplateList table;
  // The parser expects prepared lines, so "cl<seq2>" can only come out as "CL" and "*S2" if the
  // fill converts first. The blank inside "call loop" has to survive the trimming.
  TemplateFillResult fill = FillTemplateTable({"  label(call loop) = cl<seq2>.\t"}, table);
  EXPECT_EQ(fill.code, -1);
  ASSERT_EQ(table.Count(), 1);
  EXPECT_EQ(table.Text(0), "CALL LOOP");
  EXPECT_EQ(PiecesOf(*table.ObjectAt(0)), (Pieces{"CL", "*S2"}));
}

TEST(FillTemplateTable, FilesEveryTemplateInLineOrderAndLooksUpTheFirst) {
  TemplateList table;
  TemplateFillResult fill = FillTemplateTable(
      {"LABEL(FIND)=F<SEQ3>.", "", "   ", "LABEL(READ)=R<V3><SEQ2>.", "LABEL(find)=G<SEQ1>.",
       "LABEL()=E<SEQ1>."},
      table);
  EXPECT_EQ(fill.code, -1);
  // Six lines give four entries: the two blank ones are skipped, and the second FIND is kept
  // beside the first.
  ASSERT_EQ(table.Count(), 4);
  EXPECT_EQ(table.Text(1), "READ");
  EXPECT_EQ(table.Text(2), "FIND");
  EXPECT_EQ(table.Text(3), "");
  // The lookup ignores case. FIND stands at 0 and 2, and the first one wins.
  EXPECT_EQ(table.IndexOf("find"), 0);
}

TEST(FillTemplateTable, CountsBlankLinesAndEmptiesTheTableOnAFault) {
  TemplateList table;
  TemplateFillResult fill = FillTemplateTable(
      {"LABEL(FIND)=F<SEQ3>.", "", " \t ", "LABEL(READ)=R<SEQ2>", "LABEL(X)"}, table);
  // The READ line has no closing period, hence 3. "LABEL(X)" after it would give 0, so this also
  // shows that the fill stops at the first fault.
  EXPECT_EQ(fill.code, 3);
  // Lines count from 1 and blank ones are included, which makes READ the fourth.
  EXPECT_EQ(fill.lineNumber, 4);
  EXPECT_TRUE(table.Empty());
}

class CheckTemplateListTest : public ::testing::Test {
 protected:
  // An entry from before lets the tests tell a table that was replaced or emptied from one that
  // was never touched.
  void SetUp() override { table.Add("OLD", std::make_unique<StringWrapper>()); }
  TemplateList table;
};

TEST_F(CheckTemplateListTest, ReplacesTheTableWhenEveryLineIsATemplate) {
  TemplateCheck check = CheckTemplateList({"", "LABEL(FIND)=F<SEQ3>."}, table);
  EXPECT_TRUE(check.checked);
  EXPECT_EQ(check.code, -1);
  EXPECT_EQ(check.message, "");
  // One entry means that OLD is gone and the blank line was not filed.
  ASSERT_EQ(table.Count(), 1);
  EXPECT_EQ(table.Text(0), "FIND");
}

TEST_F(CheckTemplateListTest, ReportsTheFirstFaultWithItsLineAndLeavesTheTableEmpty) {
  TemplateCheck check = CheckTemplateList(
      {"LABEL(FIND)=F<SEQ3>.", "  ", "label(find) f<seq3>.", "LABEL(X)=<SEQ1>."}, table);
  EXPECT_FALSE(check.checked);
  EXPECT_EQ(check.code, 0);
  // The blank second line counts. The fourth line is faulty as well, but only the first fault is
  // reported.
  EXPECT_EQ(check.lineNumber, 3);
  EXPECT_EQ(check.message, "No '=' symbol in line 3");
  EXPECT_TRUE(table.Empty());

  check = CheckTemplateList({"LABEL(FIND)=<SEQ3>."}, table);
  EXPECT_EQ(check.message, "Template will not generate a valid label in line 1");
  check = CheckTemplateList({"LABEL FIND=F<SEQ3>."}, table);
  EXPECT_EQ(check.message, "Entry does not start with 'LABEL( in line 1");
}

// Builds a wrapper without the parser, so TemplateText can be given pieces that no template line
// would yield.
StringWrapper WrapperOf(const Pieces& pieces) {
  StringWrapper wrapper;
  for (const auto& piece : pieces) wrapper.AddPiece(piece);
  return wrapper;
}

TEST(TemplateText, WritesComponentsInTheTemplateNotation) {
  // The component is written as "Seq" in mixed case. It still reads back, because the fill
  // upper-cases each line before parsing.
  EXPECT_EQ(TemplateText("FIND", WrapperOf({"F", "*S3"})), "LABEL(FIND)=F<Seq3>.");
  EXPECT_EQ(TemplateText("REPEAT", WrapperOf({"*V2", "L", "*S2"})), "LABEL(REPEAT)=<V2>L<Seq2>.");
  EXPECT_EQ(TemplateText("CALL LOOP", WrapperOf({"CL", "*S2"})), "LABEL(CALL LOOP)=CL<Seq2>.");
  EXPECT_EQ(TemplateText("", WrapperOf({"E", "*S1"})), "LABEL()=E<Seq1>.");
}

TEST(TemplateText, WritesOtherPiecesUnchangedEvenWhenTheyBeginWithAnAsterisk) {
  // Only "*S" or "*V" followed by exactly one digit turns into a component, so "*S12" and "*V"
  // stay as they are. Six pieces go in, but the wrapper holds five, so "S3" does not appear.
  EXPECT_EQ(TemplateText("X", WrapperOf({"A", "*S12", "*X5", "*V", "*SA", "S3"})),
            "LABEL(X)=A*S12*X5*V*SA.");
}

// Writing a table out and reading it in again gives the same templates, and so does a
// second round.
TEST(TemplateText, ReadsBackAsTheSameTemplates) {
  // Some lines lose text on the first reading, so the tables are compared and not the original
  // lines. "A<V1>B<SEQ1>C<X1>D" keeps five pieces and is written as "A<V1>B<Seq1>C", and "the
  // rest" after the period is dropped.
  const std::vector<std::string> lines = {
      "LABEL(FIND)=F<SEQ3>.",         "label(read) = r<v3><seq2>. the rest",
      "LABEL( CALL  LOOP )=CL<SEQ2>.", "LABEL(REPEAT)=<V2>L<SEQ2>.",
      "LABEL(SORT)=S-<SEQ1>-<V4>#.",   "LABEL()=E<SEQ9>.",
      "LABEL(FIND)=A<V1>B<SEQ1>C<X1>D."};
  TemplateList first;
  ASSERT_EQ(FillTemplateTable(lines, first).code, -1);
  std::vector<std::string> written;
  for (const auto& entry : first) written.push_back(TemplateText(entry.text, *entry.object));

  TemplateList second;
  ASSERT_EQ(FillTemplateTable(written, second).code, -1);
  // Must stop the test on a mismatch, since the loop below uses the indexes of the first table on
  // the second.
  ASSERT_EQ(second.Count(), first.Count());
  for (int i = 0; i < first.Count(); ++i) {
    EXPECT_EQ(second.Text(i), first.Text(i)) << written[i];
    EXPECT_EQ(PiecesOf(*second.ObjectAt(i)), PiecesOf(*first.ObjectAt(i))) << written[i];
    EXPECT_EQ(TemplateText(second.Text(i), *second.ObjectAt(i)), written[i]);
  }
}

}  // namespace
}  // namespace korvante
