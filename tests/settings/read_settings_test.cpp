/*
 * Pins down how ReadSettings turns the lines of a settings text and the threshold in force into a
 * Settings value. The table's rows pass through one parameterized test, which compares the result
 * with the expected Settings field by field, and a last test reads four keys in one call. The
 * small builders make the expected values: they set the fields a row is about and leave the rest
 * at their defaults, so a row also checks that a key does not disturb the other fields.
 */
#include "settings/read_settings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace korvante {
namespace {

struct SettingsCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores; gtest refuses other names.
  const char* name;
  std::vector<std::string> lines;
  // The second argument of ReadSettings, which comes back when no line supplies a threshold or the
  // number is too low.
  int currentThreshold;
  Settings expected;
};

// gtest prints a failing row through this operator; without it the report would show the bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const SettingsCase& c) { return out << c.name; }

Settings Threshold(int value) {
  Settings settings;
  settings.lineLengthThreshold = value;
  return settings;
}

// Leaves the threshold at its default. The rows using this builder pass 77 as the current
// threshold, so they hold only while that default is 77 too; the same goes for TemplateFile.
Settings Flags(bool automaticSave, bool automateTemplates) {
  Settings settings;
  settings.automaticSave = automaticSave;
  settings.automateDefaultTemplates = automateTemplates;
  return settings;
}

Settings TemplateFile(const std::string& path) {
  Settings settings;
  settings.defaultTemplateFile = path;
  return settings;
}

class ReadSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(ReadSettingsTest, MatchesKeysAndReadsValues) {
  const SettingsCase& c = GetParam();
  Settings got = ReadSettings(c.lines, c.currentThreshold);
  // EXPECT rather than ASSERT, so one run reports all the fields that differ.
  EXPECT_EQ(got.lineLengthThreshold, c.expected.lineLengthThreshold);
  EXPECT_EQ(got.automaticSave, c.expected.automaticSave);
  EXPECT_EQ(got.automateDefaultTemplates, c.expected.automateDefaultTemplates);
  EXPECT_EQ(got.defaultTemplateFile, c.expected.defaultTemplateFile);
}

// Rows for unusable numbers start from 64, so that falling back to 77 can be told from keeping the
// current threshold: "ABC" gives 77, while 20 is a number but too low and leaves 64.
// DEFAULTTEMPLATEFILE= is 20 characters long, hence the path from the 21st; with an X in front the
// equals sign itself is the 21st, and the value becomes "=A.TPL".
INSTANTIATE_TEST_SUITE_P(
    Table, ReadSettingsTest,
    ::testing::ValuesIn(std::vector<SettingsCase>{
        {"NoLines", {}, 77, Threshold(77)},
        {"UnrelatedLinesKeepTheCurrentThreshold", {"[KORVANTE]", "; notes"}, 64, Threshold(64)},
        // The threshold: lower case matches, only values above 30 are taken.
        {"LowerCaseKey", {"threshold=90"}, 77, Threshold(90)},
        {"BlankBeforeEqualsIsNoMatch", {"THRESHOLD =90"}, 77, Threshold(77)},
        {"BlankAfterEqualsIsTrimmed", {"THRESHOLD= 90"}, 77, Threshold(90)},
        {"ControlCharactersTrimmed", {"\tTHRESHOLD=\t90\r"}, 77, Threshold(90)},
        {"ThirtyIsNotTaken", {"THRESHOLD=30"}, 64, Threshold(64)},
        {"ThirtyOneIsTaken", {"THRESHOLD=31"}, 77, Threshold(31)},
        {"NegativeIsNotTaken", {"THRESHOLD=-100"}, 64, Threshold(64)},
        {"NoUpperLimit", {"THRESHOLD=5000"}, 77, Threshold(5000)},
        {"SignedValue", {"THRESHOLD=+45"}, 77, Threshold(45)},
        {"LettersCountAs77", {"THRESHOLD=ABC"}, 64, Threshold(77)},
        {"EmptyValueCountsAs77", {"THRESHOLD="}, 64, Threshold(77)},
        {"TrailingTextCountsAs77", {"THRESHOLD=90X"}, 64, Threshold(77)},
        {"InnerBlankCountsAs77", {"THRESHOLD=9 0"}, 64, Threshold(77)},
        {"HexadecimalCountsAs77", {"THRESHOLD=$60"}, 64, Threshold(77)},
        {"TooLargeCountsAs77", {"THRESHOLD=99999999999"}, 64, Threshold(77)},
        {"TextBeforeTheKey", {"LINE THRESHOLD=60"}, 77, Threshold(60)},
        {"FirstLineDecidesEvenWhenUnusable", {"THRESHOLD=ABC", "THRESHOLD=90"}, 64, Threshold(77)},
        {"FirstLineDecidesEvenWhenTooLow", {"THRESHOLD=20", "THRESHOLD=90"}, 64, Threshold(64)},
        // The flags: any line, substring match.
        {"AutomaticSaveLowerCaseWithBlanks", {"   automaticsave=y  "}, 77, Flags(true, false)},
        {"AutomaticSaveYes", {"AUTOMATICSAVE=YES"}, 77, Flags(true, false)},
        {"AutomaticSaveNo", {"AUTOMATICSAVE=N"}, 77, Flags(false, false)},
        {"AutomaticSaveBlankBeforeY", {"AUTOMATICSAVE= Y"}, 77, Flags(false, false)},
        {"AnyLineSetsAFlag", {"AUTOMATICSAVE=N", "x AutomaticSave=Y"}, 77, Flags(true, false)},
        {"AutomateTemplates", {"AutomateDefaultTemplates=Y"}, 77, Flags(false, true)},
        {"BothFlags", {"AUTOMATEDEFAULTTEMPLATES=Y", "AUTOMATICSAVE=Y"}, 77, Flags(true, true)},
        // The template file: upper case, from the 21st character, not trimmed again.
        {"PathInUpperCase", {"defaulttemplatefile=templates/find.tpl"}, 77,
         TemplateFile("TEMPLATES/FIND.TPL")},
        {"OneBlankAfterEqualsStays", {"DEFAULTTEMPLATEFILE= a.tpl"}, 77, TemplateFile(" A.TPL")},
        {"LineTrimmedButValueNot", {"  DEFAULTTEMPLATEFILE=  a.tpl  \r"}, 77,
         TemplateFile("  A.TPL")},
        {"KeyNotAtStartStillFrom21st", {"XDEFAULTTEMPLATEFILE=A.TPL"}, 77,
         TemplateFile("=A.TPL")},
        {"EmptyPath", {"DEFAULTTEMPLATEFILE="}, 77, TemplateFile("")},
        {"FirstTemplateLineDecides", {"DEFAULTTEMPLATEFILE=", "DEFAULTTEMPLATEFILE=B.TPL"}, 77,
         TemplateFile("")},
        {"BlankInsideKeyIsNoMatch", {"DEFAULT TEMPLATEFILE=A.TPL"}, 77, TemplateFile("")},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadSettings, AllFourKeysInOneFile) {
  Settings got = ReadSettings({"THRESHOLD=72", "DEFAULTTEMPLATEFILE=/opt/t.tpl",
                               "AUTOMATEDEFAULTTEMPLATES=Y", "AUTOMATICSAVE=Y"},
                              77);
  // 72 differs from the 77 passed in, so this shows that the line was read and not that the
  // current value was kept.
  EXPECT_EQ(got.lineLengthThreshold, 72);
  EXPECT_EQ(got.defaultTemplateFile, "/OPT/T.TPL");
  EXPECT_TRUE(got.automaticSave);
  EXPECT_TRUE(got.automateDefaultTemplates);
}

}  // namespace
}  // namespace korvante
