#include "templates/label_generation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "templates/template_grammar.h"

namespace korvante {
namespace {

struct BuildCase {
  std::vector<std::string> pieces;
  const char* value;
  int number;
  const char* label;
};

void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.label; }

class BuildLabelTest : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildLabelTest, FillsThePieces) {
  const BuildCase& c = GetParam();
  StringWrapper templ;
  for (const auto& piece : c.pieces) templ.AddPiece(piece);
  EXPECT_EQ(BuildLabel(templ, c.value, c.number), c.label);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BuildLabelTest,
    ::testing::ValuesIn(std::vector<BuildCase>{
        {{"F", "*S3"}, "", 1, "F001."},
        {{"F", "*S3"}, "", 7, "F007."},
        {{"F", "*S3"}, "", 1234, "F1234."},  // grows past its width, never cut
        {{"F", "*S1"}, "", 9, "F9."},
        {{"F", "*S1"}, "", 10, "F10."},
        {{"F", "*S1"}, "", 11, "F11."},
        {{"R", "*V3", "*S2"}, "EMPLOYEES", 1, "REMP01."},
        {{"R", "*V3", "*S2"}, "AB", 1, "RAB01."},  // shorter than the width: used whole
        {{"*V2", "L", "*S2"}, "@@@@@@@@@", 1, "@@L01."},
        {{"A", "*SX"}, "", 5, "A005."},             // a width that is not a digit counts as 3
        {{"A", "*Q3", "B", "*S1"}, "VAL", 2, "AB2."},  // no such component: nothing
        {{"A", "*S1", "", "B"}, "", 4, "A4."},          // the first empty piece ends it
    }));

// A template table and the labels already taken, as a loaded source holds them.
class GenerateLabelTest : public ::testing::Test {
 protected:
  void Templates(const std::vector<std::string>& lines) {
    ASSERT_EQ(FillTemplateTable(lines, table).code, -1);
  }
  void Take(const std::string& label) { existing.Add(label); }
  std::string Generate(const std::string& line) { return GenerateLabel(table, existing, line); }

  TemplateList table;
  LabelList existing;
};

struct GenerateCase {
  std::vector<std::string> templates;
  std::vector<std::string> taken;
  const char* line;
  const char* label;
};

void PrintTo(const GenerateCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class GenerateLabelCases : public GenerateLabelTest,
                           public ::testing::WithParamInterface<GenerateCase> {};

TEST_P(GenerateLabelCases, GivesTheLabel) {
  const GenerateCase& c = GetParam();
  Templates(c.templates);
  for (const auto& label : c.taken) Take(label);
  EXPECT_EQ(Generate(c.line), c.label);
}

const std::vector<std::string> kFind = {"LABEL(FIND)=F<SEQ3>."};
const std::vector<std::string> kRead = {"LABEL(READ)=R<V3><SEQ2>."};
const std::vector<std::string> kCallAndCallLoop = {"LABEL(CALL)=C<V4><SEQ1>.",
                                                   "LABEL(CALL LOOP)=CL<V2><SEQ2>."};

INSTANTIATE_TEST_SUITE_P(
    Table, GenerateLabelCases,
    ::testing::ValuesIn(std::vector<GenerateCase>{
        {kFind, {}, "0100 FIND EMPLOYEES WITH NAME = 'SMITH'", "F001."},
        {kFind, {"F001."}, "0150 FIND EMPLOYEES WITH NAME = 'JONES'", "F002."},
        {kFind, {"F001.", "F003."}, "0100 FIND EMPLOYEES", "F002."},
        {kRead, {}, "0200 READ (5) EMPLOYEES BY NAME", "REMP01."},
        {{"LABEL(REPEAT)=<V2>L<SEQ2>."}, {}, "0300 REPEAT UNTIL", "UNL01."},
        {{"LABEL(CALL)=C<SEQ2>.", "LABEL(CALL LOOP)=CL<SEQ2>."}, {}, "0400 CALL LOOP 'PGM'",
         "CL01."},
        {{"LABEL(CALL LOOP)=CL<SEQ2>."}, {}, "0400 CALL LOOP 'PGM'", ""},
        // The value follows the longest keyword; the filler when nothing follows it.
        {kCallAndCallLoop, {}, "0400 CALL FILE 'PGM'", "CFILE1."},
        {kCallAndCallLoop, {}, "0400 CALL LOOP PGM", "CLPG01."},
        {kCallAndCallLoop, {}, "0400 CALL LOOP", "CL@@01."},
        {kCallAndCallLoop, {}, "0400 CALL", "C@@@@1."},
        {kCallAndCallLoop, {}, "0400 call loop pgm", "CLpg01."},
        {{"LABEL(CALL)=C<SEQ2>.", "LABEL(CALL-LOOP)=CL<SEQ2>."}, {}, "0400 CALL LOOP", "C01."},
        // The keyword grows word by word and stops at the first miss.
        {{"LABEL(A)=A<V1><SEQ1>.", "LABEL(A B C)=ABC<V1><SEQ1>."}, {}, "0100 A B C D", "AB1."},
        {{"LABEL(A)=A<V1><SEQ1>.", "LABEL(A B)=AB<V1><SEQ1>.", "LABEL(A B C)=ABC<V1><SEQ1>."},
         {}, "0100 A B C D", "ABCD1."},
        // Words are matched with single blanks between them.
        {{"LABEL(CALL)=C<SEQ2>.", "LABEL(CALL  LOOP)=CL<SEQ2>."}, {}, "0400 CALL  LOOP", "C01."},
        // Leading blanks and asterisks, case, brackets and whole numbers.
        {kRead, {}, "0200 * **  READ EMP", "REMP01."},
        {kRead, {}, "0200 read emp", "Remp01."},
        {kRead, {"REMP01."}, "0200 read emp", "Remp02."},
        {kRead, {}, "0200 READ(10)EMP", "REMP01."},
        {kRead, {}, "0200 READ 7 +8 $1F 0X10 x2 0 -0 EMP", "REMP01."},
        {kRead, {}, "0200 READ -1 EMP", "R-101."},
        {kRead, {"REMP01."}, "0200 READ DEPT", "RDEP01."},
        // A value that brings in a character the label rule refuses gives no label: a
        // quote, "/*", or a filler or digit where the label begins.
        {kCallAndCallLoop, {}, "0400 CALL LOOP 'PGM'", ""},
        {kRead, {}, "0200 READ A'B", ""},
        {{"LABEL(FIND)=F<V3><SEQ2>."}, {}, "0100 FIND /*Q", ""},
        {{"LABEL(REPEAT)=<V2>L<SEQ2>."}, {}, "0300 REPEAT", ""},
        {{"LABEL(REPEAT)=<V2>L<SEQ2>."}, {}, "0300 REPEAT 1A", ""},
        {kRead, {}, "0200 READ \xc4MP", ""},
        // A tab belongs to the word.
        {kRead, {}, "0200 READ\tEMP", ""},
        // First of two templates for one keyword.
        {{"LABEL(FIND)=F<SEQ3>.", "LABEL(FIND)=G<SEQ3>."}, {}, "0100 FIND X", "F001."},
        // No template, or no word.
        {kFind, {}, "0100 DISPLAY X", ""},
        {kFind, {}, "0100 ** (5) 10", ""},
        {kFind, {}, "0100", ""},
        {kFind, {}, "01", ""},
        {{"LABEL()=E<SEQ1>."}, {}, "0100  ", ""},
    }));

TEST_F(GenerateLabelTest, NumbersWithTheLowestFreeNumberAsLabelsComeAndGo) {
  Templates(kFind);
  Take("F001.");
  Take("F003.");
  EXPECT_EQ(Generate("0100 FIND A"), "F002.");
  EXPECT_EQ(Generate("0100 FIND A"), "F002.");  // not applied, not remembered
  Take("F002.");
  EXPECT_EQ(Generate("0200 FIND B"), "F004.");
  existing.Remove("F001.");
  EXPECT_EQ(Generate("0300 FIND C"), "F001.");
}

// A run remembers where each kind of label got to. Statements whose values differ only
// where the template does not look share that place, so a run over thousands of
// different values does not count up from 1 for each of them.
TEST_F(GenerateLabelTest, ARunRemembersTheNumbersByWhatTheTemplateTakesOfTheValue) {
  Templates({"LABEL(READ)=R<SEQ2>.", "LABEL(FIND)=F<V3><SEQ2>."});
  const StringWrapper& read = *table.ObjectAt(0);
  const StringWrapper& find = *table.ObjectAt(1);
  NumberingHint hint;
  hint.Next(read, "EMP00001") = 7;
  EXPECT_EQ(hint.Next(read, "EMP00002"), 7);  // no value component: one count
  hint.Next(find, "EMPLOYEES") = 4;
  EXPECT_EQ(hint.Next(find, "EMPTY"), 4);  // both cut to EMP
  EXPECT_EQ(hint.Next(find, "CARS"), 1);
  EXPECT_EQ(hint.Next(read, "CARS"), 7);

  // Through a run: each label taken, the next generation starts where the last stopped.
  NumberingHint run;
  for (int i = 1; i <= 3; ++i) {
    std::string label = GenerateLabel(table, existing, "0100 READ EMP0000" + std::to_string(i), &run);
    EXPECT_EQ(label, "R0" + std::to_string(i) + ".");
    Take(label);
  }
}

}  // namespace
}  // namespace korvante
