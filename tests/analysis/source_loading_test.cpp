/*
 * Follows source bytes through a load: lines are split and filtered, the first line is tested for
 * SYSTRANS, the first kept line decides whether the source is shown, and labels and reference rows
 * are then built. The same path is entered at several levels, from raw bytes, a file path, the
 * Load button and the load of a command-line run, and the results are compared. Scripted dialogs
 * supply the file choices and record the messages. Further tests cover what remains after an
 * unreadable file or a cancelled dialog, and how much address space a load may take.
 */
#include "analysis/source_loading.h"
#include "window/source_commands.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

#include "conversion/apply.h"
#include "platform/files.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/workspace_fixture.h"
#include "window/edit_commands.h"
#include "window/label_editor.h"

namespace korvante {
namespace {

using Lines = std::vector<std::string>;

// Builds a plain vector, so that one EXPECT_EQ compares number, order and text of the lines.
Lines SourceLinesOf(const Conversion& conversion) {
  return {conversion.sourceLines.begin(), conversion.sourceLines.end()};
}

struct FilterCase {
  const char* line;
  bool kept;
};
void PrintTo(const FilterCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.line)); }

class LineFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(LineFilter, KeepsALineWhoseTrimmedFirstFourCharactersArePositive) {
  EXPECT_EQ(PassesLineFilter(GetParam().line), GetParam().kept) << '"' << GetParam().line << '"';
}

// Trimming comes before the cut to four characters: "   0100 X" gives 0100 and is kept, while "
// 100 X" gives "100 " with a trailing blank and is dropped. The four characters may carry a sign
// or be hexadecimal, so +100 and x01a pass, but the value must be above zero, which excludes 0000
// and -001. Nothing is required of the fifth character here; that matters only for the first kept
// line.
INSTANTIATE_TEST_SUITE_P(
    Table, LineFilter,
    ::testing::Values(FilterCase{"0100 READ", true}, FilterCase{"0001", true},
                      FilterCase{"0100", true}, FilterCase{"0100DEFINE DATA", true},
                      FilterCase{"   0100 X", true}, FilterCase{"\t0100 X", true},
                      FilterCase{"+100 X", true}, FilterCase{"x01a X", true},
                      FilterCase{"0000 X", false}, FilterCase{"-001 X", false},
                      FilterCase{"12", false}, FilterCase{"", false}, FilterCase{"    ", false},
                      FilterCase{" 100 X", false}, FilterCase{"ABCD X", false},
                      FilterCase{"* COMMENT", false}));

// GoogleTest builds a new fixture for each test, so workspace, dialogs and directory start empty
// every time.
class SourceLoading : public ::testing::Test {
 protected:
  // Loads bytes from a file as the Load command would, without its dialog.
  void Load(const std::string& bytes) {
    std::string path = dir.Write("source.txt", bytes);
    // Set by hand because the Load button, after which the name is set, is bypassed.
    ws.currentFileName = path;
    LoadSourceFile(ws, dialogs, path);
  }

  TempDir dir;
  Workspace ws;
  ScriptedDialogs dialogs;
};

// Every load counts the lines it leaves out, the Load command's and a drop's too, and
// the next load counts afresh.
TEST_F(SourceLoading, EveryLoadCountsTheLinesItLeavesOut) {
  // The empty line and "no number" are the two left out. The later loads expect 1 and 0, which a
  // running total could not give.
  Load("0100 READ X\r\n\r\nno number\r\n0200 LOOP (0100)\r\n");
  EXPECT_EQ(ws.conversion.unnumberedLineCount, 2);
  LoadChosenFile(ws, dialogs, dir.Write("other.txt", "0100 READ X\n0000 X\n"));
  EXPECT_EQ(ws.conversion.unnumberedLineCount, 1);
  // The queued answer stands for the file the user picks when the button opens its dialog.
  dialogs.fileAnswers.push_back(dir.Write("third.txt", "0100 READ X\n"));
  LoadButtonClick(ws, dialogs);
  EXPECT_EQ(ws.conversion.unnumberedLineCount, 0);
}

TEST_F(SourceLoading, DropsTheEmptyLineAndJoinsTheRestWithCrLf) {
  Load("0100 DEFINE DATA\r\n\r\n0200 END-DEFINE\r\n");
  EXPECT_EQ(SourceLinesOf(ws.conversion), (Lines{"0100 DEFINE DATA", "0200 END-DEFINE"}));
  EXPECT_TRUE(ws.conversion.isNumberedSource);
  EXPECT_FALSE(ws.conversion.isSystransFile);
  EXPECT_EQ(ws.conversion.sourceText.Text(), "0100 DEFINE DATA\r\n0200 END-DEFINE\r\n");
  // 16 and 15 characters plus two line ends of 2 make 35; the dropped empty line leaves no trace
  // in the text.
  EXPECT_EQ(ws.conversion.sourceText.Length(), 35);
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SourceLoading, KeepsNumberedLinesAsReadAndDropsTheOthers) {
  Load("0100 READ X\r\n0000 X\r\n12\r\n\r\n   0100 X\r\n\t*\r\n0200 END\r\n");
  // The leading blanks of "   0100 X" survive: trimming serves the filter alone, not the stored
  // line.
  EXPECT_EQ(SourceLinesOf(ws.conversion), (Lines{"0100 READ X", "   0100 X", "0200 END"}));
  EXPECT_EQ(ws.conversion.sourceText.Text(), "0100 READ X\r\n   0100 X\r\n0200 END\r\n");
  // Left out are "0000 X", "12", the empty line and the tab with an asterisk.
  EXPECT_EQ(ws.conversion.unnumberedLineCount, 4);
  EXPECT_EQ(ws.conversion.unnumberedTextLineCount, 3);  // all but the empty line

  // Blanks and control bytes (a tab, an end-of-file mark) are no text.
  Load("0100 READ X\n \t\n\x1a\n\f\n0200 END\n  CONTINUED\n");
  // Of the four lines left out, only CONTINUED holds anything but blanks and control bytes.
  EXPECT_EQ(ws.conversion.unnumberedLineCount, 4);
  EXPECT_EQ(ws.conversion.unnumberedTextLineCount, 1);

  Load("0100 READ X\n0200 END");  // the count is the last load's
  EXPECT_EQ(ws.conversion.unnumberedLineCount, 0);
  EXPECT_EQ(ws.conversion.unnumberedTextLineCount, 0);
}

TEST_F(SourceLoading, AFileWithLfLineEndsLoadsLikeItsCrLfTwin) {
  const Lines lines{"0100 READ EMPLOYEES", "0200 DISPLAY NAME", "0300 LOOP (0100)"};
  Load(CrLf(lines));
  const std::string crLfText = ws.conversion.sourceText.Text();
  const int crLfRows = ws.conversion.refGrid.RowCount();
  // Row 2 is the reference, at 21 + 19 + 11 = 51. With single-character line ends it would come
  // out as 49, so the comparison below shows that positions follow the text in the view and not
  // the bytes of the file. The values are saved first because the second load overwrites the same
  // workspace.
  const int crLfPosition = RowPosition(ws.conversion.refGrid, ws.conversion.sourceText, 2);

  Load("0100 READ EMPLOYEES\n0200 DISPLAY NAME\n0300 LOOP (0100)");
  EXPECT_EQ(SourceLinesOf(ws.conversion), lines);
  EXPECT_EQ(ws.conversion.sourceText.Text(), crLfText);
  EXPECT_EQ(ws.conversion.refGrid.RowCount(), crLfRows);
  EXPECT_EQ(RowPosition(ws.conversion.refGrid, ws.conversion.sourceText, 2), crLfPosition);
}

struct FirstLineCase {
  const char* name;
  std::string bytes;
  bool numbered;
};
void PrintTo(const FirstLineCase& c, std::ostream* os) { *os << c.name; }

class NumberedSourceTest : public ::testing::TestWithParam<FirstLineCase> {};

// Only the first kept line decides: at least five characters, a blank fifth, and first
// four that read as an integer. A source that is not numbered is not shown, silently.
TEST_P(NumberedSourceTest, DecidesOnTheFirstKeptLine) {
  TempDir dir;
  Workspace ws;
  ScriptedDialogs dialogs;
  LoadSourceFile(ws, dialogs, dir.Write("source.txt", GetParam().bytes));
  EXPECT_EQ(ws.conversion.isNumberedSource, GetParam().numbered);
  EXPECT_FALSE(ws.conversion.isSystransFile);
  EXPECT_EQ(ws.conversion.sourceText.Text().empty(), !GetParam().numbered);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(IsLoadedButNotShown(ws.conversion), !GetParam().numbered);
}

// Unlike the filter, this decision does not trim: "   0100 X" is kept as a line, but its fifth
// character is 1, so the source is not numbered. "0100 " has just the five characters needed,
// whereas "0100" falls one short. Later lines are free of the rule, so 0200END after a proper
// first line does no harm. A lower-case *h**ENAT is not taken for SYSTRANS; the filter drops it
// and the next line decides.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberedSourceTest,
    ::testing::Values(
        FirstLineCase{"Numbered", "0100 READ X\r\n0200 END\r\n", true},
        FirstLineCase{"NoBlankAfterTheNumber", "0100DEFINE DATA\r\n0200 END-DEFINE\r\n", false},
        FirstLineCase{"NumberAlone", "0100\r\n0200 END\r\n", false},
        FirstLineCase{"LeadingBlanks", "   0100 X\r\n0200 END\r\n", false},
        FirstLineCase{"DroppedLinesBeforeTheFirstKept", "\r\n* X\r\n0100 READ X\r\n", true},
        FirstLineCase{"LaterLinesNeedOnlyPassTheFilter", "0100 X\r\n0200END\r\n0300\r\n", true},
        FirstLineCase{"NumberBlankAndNothingMore", "0100 ", true},
        FirstLineCase{"HexadecimalNumberField", "x01a READ X\r\n", true},
        FirstLineCase{"NoLineKept", "* COMMENT\r\n\r\n", false},
        FirstLineCase{"EmptyFile", "", false},
        FirstLineCase{"SystransSpelledInLowerCase", "*h**ENAT\r\n0100 READ X\r\n", true}),
    [](const auto& info) { return info.param.name; });

// The mark has to be looked for before filtering, because its line does not begin with a number
// and is then dropped. The numbered lines are still stored; only the view stays empty.
TEST_F(SourceLoading, RefusesASystransFileEvenWhenItsFirstLineIsDropped) {
  Load("*H**ENAT 4.1\r\n0100 READ X\r\n0200 LOOP (0100)\r\n");
  EXPECT_TRUE(ws.conversion.isSystransFile);
  EXPECT_FALSE(ws.conversion.isNumberedSource);
  EXPECT_EQ(SourceLinesOf(ws.conversion), (Lines{"0100 READ X", "0200 LOOP (0100)"}));
  EXPECT_EQ(ws.conversion.sourceText.Text(), "");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Can't handle SYSTRANS files yet");
  EXPECT_EQ(dialogs.messages[0].caption, "Sorry");
  EXPECT_EQ(ws.conversion.refGrid.RowCount(), 1);  // the reference names a line that is not shown
  EXPECT_EQ(ws.conversion.referencedStatementCount, 0);
}

TEST_F(SourceLoading, OnlyTheFirstLineAsReadIsTestedForSystrans) {
  Load("0100 READ X\r\n*H**ENAT\r\n");
  EXPECT_FALSE(ws.conversion.isSystransFile);
  EXPECT_TRUE(ws.conversion.isNumberedSource);
  EXPECT_TRUE(dialogs.messages.empty());
}

// The first load leaves one label and a header, a statement and a reference row. The second has
// neither labels nor references, so what remains is the header and one blank row.
TEST_F(SourceLoading, ASecondLoadReplacesTheFirst) {
  Load(CrLf({"0100 END-DEFINE", "0200 R1. FIND X", "0300 READ Y", "0400 LOOP (0300)"}));
  ASSERT_EQ(ws.conversion.refGrid.RowCount(), 3);
  Load(CrLf({"0100 WRITE Z"}));
  EXPECT_EQ(SourceLinesOf(ws.conversion), Lines{"0100 WRITE Z"});
  EXPECT_EQ(ws.conversion.sourceText.Text(), "0100 WRITE Z\r\n");
  EXPECT_EQ(ws.conversion.existingLabels.Count(), 0);
  EXPECT_EQ(ws.conversion.definedLabelCount, 0);
  EXPECT_EQ(ws.conversion.referencedStatementCount, 0);
  ASSERT_EQ(ws.conversion.refGrid.RowCount(), 2);
  EXPECT_EQ(ws.conversion.refGrid.Row(1).label, "");
  EXPECT_EQ(CodeText(ws.conversion.refGrid, ws.conversion.sourceText, 1), "");
  EXPECT_EQ(ws.conversion.sourceText.ColourAt(0), Colour::Default);
}

// The load of a command-line run leaves everything as the window's load does, except
// that a shown source's lines are in the view alone.
class OwnedLoad : public ::testing::TestWithParam<std::string> {};

// Loads the same bytes twice, once as the window does and once without a workspace, and takes the
// window's result as the expected one for counts, colours and grid.
TEST_P(OwnedLoad, MatchesTheWindowsLoadWithSourceLinesHandedToTheView) {
  Workspace window;
  Conversion run;
  ScriptedDialogs windowDialogs;
  LoadSourceBytes(window, windowDialogs, GetParam());
  const LoadOutcome outcome = LoadOwnedSource(run, GetParam());

  EXPECT_EQ(run.isNumberedSource, window.conversion.isNumberedSource);
  EXPECT_EQ(run.isSystransFile, window.conversion.isSystransFile);
  // When the source is not shown, the lines have not been handed over and must equal the window's.
  EXPECT_EQ(SourceLinesOf(run), window.conversion.isNumberedSource ? Lines{} : SourceLinesOf(window.conversion));
  EXPECT_EQ(run.unnumberedLineCount, window.conversion.unnumberedLineCount);
  EXPECT_EQ(run.unnumberedTextLineCount, window.conversion.unnumberedTextLineCount);
  EXPECT_EQ(run.definedLabelCount, window.conversion.definedLabelCount);
  EXPECT_EQ(run.referencedStatementCount, window.conversion.referencedStatementCount);
  // The window refuses a SYSTRANS file in a box; the outcome says so instead.
  EXPECT_EQ(outcome == LoadOutcome::Systrans, windowDialogs.messages.size() == 1u);
  EXPECT_EQ(outcome == LoadOutcome::Shown, window.conversion.isNumberedSource);
  ASSERT_EQ(run.sourceText.Text(), window.conversion.sourceText.Text());
  for (int line = 0; line < window.conversion.sourceText.LineCount(); ++line)
    EXPECT_EQ(run.sourceText.LineColours(line), window.conversion.sourceText.LineColours(line)) << line;
  ASSERT_EQ(run.refGrid.RowCount(), window.conversion.refGrid.RowCount());
  // Starts at 1 to pass over the header. Each side's rows are resolved against its own text.
  for (int row = 1; row < window.conversion.refGrid.RowCount(); ++row) {
    EXPECT_EQ(run.refGrid.Row(row).label, window.conversion.refGrid.Row(row).label) << row;
    EXPECT_EQ(RowPosition(run.refGrid, run.sourceText, row),
              RowPosition(window.conversion.refGrid, window.conversion.sourceText, row)) << row;
    EXPECT_EQ(CodeText(run.refGrid, run.sourceText, row),
              CodeText(window.conversion.refGrid, window.conversion.sourceText, row)) << row;
  }
}

// The first source combines a label, a dropped line that shifts the later line indexes, a
// reference that is listed and one to a labelled statement that is not. The others reach the
// remaining outcomes, or leave no references to list.
INSTANTIATE_TEST_SUITE_P(
    Sources, OwnedLoad,
    ::testing::Values("0100 END-DEFINE\r\n0200 R1. FIND X\r\n0300 READ Y\r\n* NOTE\r\n0400 LOOP (0300) (0200)\n",
                      "0100DEFINE DATA\r\n0200 READ X\r\n0300 LOOP (0200)\r\n",  // not shown
                      "*H**ENAT 4.1\r\n0100 READ X\r\n0200 LOOP (0100)\r\n",   // SYSTRANS
                      "0100 WRITE Z\r\n", ""));

// A workspace holding a loaded source with one label and one grid group.
class LoadedThenFailing : public SourceLoading {
 protected:
  // Goes through the button and not through Load, so that the controls and the file name are in
  // the loaded state as well. A fatal failure here keeps the test body from running.
  void SetUp() override {
    dialogs.fileAnswers.push_back(dir.Write("first.txt", CrLf(kFirst)));
    LoadButtonClick(ws, dialogs);
    ASSERT_EQ(ws.conversion.refGrid.RowCount(), 3);
    ASSERT_EQ(ws.conversion.existingLabels.Count(), 1);
  }
  void ExpectLabelsAndGridOfTheFirstLoad() {
    EXPECT_EQ(ws.conversion.existingLabels.Count(), 1);
    EXPECT_EQ(ws.conversion.existingLabels.InOrder().front().text, "R1.");
    ASSERT_EQ(ws.conversion.refGrid.RowCount(), 3);
    EXPECT_EQ(ws.conversion.refGrid.Row(1).label, "0300");
    EXPECT_EQ(CodeText(ws.conversion.refGrid, ws.conversion.sourceText, 2), "0400 LOOP (0300)");
  }

  const Lines kFirst{"0100 END-DEFINE", "0200 R1. FIND X", "0300 READ Y", "0400 LOOP (0300)"};
};

// The view stays paired with its file: Save must not write it over the unreadable one.
TEST_F(LoadedThenFailing, LoadButtonClickKeepsEverythingAndTheFileName) {
  const std::string missing = dir.PathOf("missing.txt");
  dialogs.fileAnswers.push_back(missing);
  // Caught by hand because the message is compared too. ADD_FAILURE is not fatal, so the state
  // checks below run even if nothing was thrown.
  try {
    LoadButtonClick(ws, dialogs);
    ADD_FAILURE() << "the load succeeded";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file " + missing);
  }
  EXPECT_EQ(ws.currentFileName, dir.PathOf("first.txt"));
  EXPECT_EQ(SourceLinesOf(ws.conversion), kFirst);
  EXPECT_EQ(ws.conversion.sourceText.Text(), CrLf(kFirst));
  ExpectLabelsAndGridOfTheFirstLoad();
  EXPECT_FALSE(ws.controls.loadButton.visible);
  EXPECT_TRUE(ws.controls.saveButton.enabled);
}

// At this level the old source is cleared before the file has been opened, so the exception leaves
// an empty view. A caller that must keep the old source has to make sure of the file before
// calling, since nothing is restored here.
TEST_F(LoadedThenFailing, LoadSourceFileHasAlreadyEmptiedTheViewAndTheLines) {
  const std::string missing = dir.PathOf("missing.txt");
  try {
    LoadSourceFile(ws, dialogs, missing);
    ADD_FAILURE() << "the load succeeded";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file " + missing);
  }
  EXPECT_TRUE(ws.conversion.sourceLines.empty());
  EXPECT_EQ(ws.conversion.sourceText.Text(), "");
  // Nothing is shown, so nothing is left that Save or Save As could write.
  EXPECT_TRUE(IsLoadedButNotShown(ws.conversion));
  EXPECT_FALSE(ws.controls.saveButton.enabled || ws.controls.saveButton.visible);
  EXPECT_FALSE(ws.controls.fileSaveAs.enabled);
  // Nor any row to label: the grid's rows stood for the text that is gone.
  EXPECT_EQ(ws.conversion.refGrid.RowCount(), 2);
  EXPECT_EQ(ws.conversion.refGrid.Row(1).label, "");
  EXPECT_EQ(ws.activeStatementRow, -1);
}

// A failed load at the end of File > Automate left rows that pointed into the emptied
// view; labelling one of them wrote outside the text.
TEST_F(LoadedThenFailing, AfterAFailedLoadNoRowCanBeLabelled) {
  EXPECT_THROW(LoadSourceFile(ws, dialogs, dir.PathOf("missing.txt")), FileError);
  // Goes through the steps of labelling by hand: select row 1, double-click it, type a label,
  // apply. Row 1 is now the blank row, so no statement becomes active and Apply must change
  // neither the text nor the labels. The one label counted at the end is R1. from the first load,
  // which the failed load does not remove.
  ws.conversion.refGrid.SetCurrentRow(1);
  RefGridDblClick(ws, dialogs, Sender::None);
  SetLabelEditText(ws, "R9.");
  ApplyButtonClick(ws, dialogs, Sender::None);
  EXPECT_EQ(ws.conversion.sourceText.Text(), "");
  EXPECT_EQ(ws.conversion.existingLabels.Count(), 1);
}

TEST_F(LoadedThenFailing, CancellingTheDialogEmptiesOnlyTheFileName) {
  // Only the file name is lost; compare the unreadable file above, where the name is kept as well.
  LoadButtonClick(ws, dialogs);  // no answer left: the dialog is cancelled
  EXPECT_EQ(ws.currentFileName, "");
  EXPECT_EQ(SourceLinesOf(ws.conversion), kFirst);
  EXPECT_EQ(ws.conversion.sourceText.Text(), CrLf(kFirst));
  ExpectLabelsAndGridOfTheFirstLoad();
}

TEST(LoadButtonClick, AsksForAnyFileAndSwitchesToTheLoadedState) {
  TempDir dir;
  Workspace ws;
  ScriptedDialogs dialogs;
  const std::string path = dir.Write("source.txt", "0100 READ X\r\n");
  dialogs.fileAnswers.push_back(path);

  LoadButtonClick(ws, dialogs);

  // Must be fatal, as the question is indexed on the next line.
  ASSERT_EQ(dialogs.fileQuestions.size(), 1u);
  const FileDialogOptions& asked = dialogs.fileQuestions[0];
  EXPECT_EQ(asked.title, "Select/Create file");
  ASSERT_EQ(asked.filters.size(), 1u);
  EXPECT_EQ(asked.filters[0].description, "Any file (*.*)");
  EXPECT_EQ(asked.filters[0].pattern, "*.*");
  EXPECT_EQ(ws.currentFileName, path);
  EXPECT_EQ(ws.conversion.sourceText.Text(), "0100 READ X\r\n");
  const auto& c = ws.controls;
  EXPECT_TRUE(c.actionMenu.enabled && c.actionMenu.visible);
  EXPECT_TRUE(c.saveButton.enabled && c.saveButton.visible);
  EXPECT_FALSE(c.loadButton.enabled || c.loadButton.visible);
}

// A source that was loaded but not shown still switches to the loaded state, but Save
// is not offered, so the file cannot be replaced by the empty view.
TEST(LoadButtonClick, DoesNotOfferSaveForASourceThatIsNotShown) {
  // The two sources are hidden for different reasons, a SYSTRANS mark and a missing blank after
  // the first number. Each pass builds its own workspace, so the controls of one cannot hide a
  // mistake in the other.
  for (const char* bytes : {"*H**ENAT\r\n0100 READ X\r\n", "0100DEFINE DATA\r\n"}) {
    TempDir dir;
    Workspace ws;
    ScriptedDialogs dialogs;
    dialogs.fileAnswers.push_back(dir.Write("source.txt", bytes));
    LoadButtonClick(ws, dialogs);
    const auto& c = ws.controls;
    EXPECT_TRUE(IsLoadedButNotShown(ws.conversion)) << bytes;
    EXPECT_TRUE(c.actionMenu.enabled && c.actionMenu.visible) << bytes;
    EXPECT_FALSE(c.saveButton.enabled || c.saveButton.visible) << bytes;
    EXPECT_FALSE(c.loadButton.enabled || c.loadButton.visible) << bytes;
  }
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines this macro under AddressSanitizer, while Clang answers through __has_feature. The
// query sits in a nested #if because a compiler without __has_feature could not parse the call in
// the same condition.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The process's address space now, in bytes.
std::size_t AddressSpaceInUse() {
  // Stays 0 when the file cannot be opened or read, and the result is then 0 as well.
  unsigned long pages = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm) {
    // The first field of statm is the total size of the address space in pages, so 1000 pages of
    // 4096 bytes come to 4,096,000 bytes.
    if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// 16 MB of lone CRs are 16 million empty lines, none of them numbered: the load keeps
// within a small multiple of the file (holding each line first took 40 times the file).
TEST(SourceLoadingDeathTest, AFileOfLineBreaksLoadsWithinFourTimesItsSize) {
  if (kAddressSanitizer)
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space, so no limit on it can be set";
  // Allocated before the limit is worked out, so the input itself is already part of the space in
  // use and the whole allowance of 4 * 16 MB remains for the load.
  const std::string bytes(16 << 20, '\r');
  // The limit covers the entire process and its hard part cannot normally be raised again, so it
  // is set in the child process that EXPECT_EXIT starts. Exit code 0 requires that the load
  // finishes, that the source is not numbered and that no line was kept. Running out of memory
  // ends the child in another way and fails the test. The empty pattern accepts whatever the child
  // prints.
  EXPECT_EXIT(
      {
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = AddressSpaceInUse() + 4 * bytes.size();
        setrlimit(RLIMIT_AS, &limit);
        Workspace ws;
        ScriptedDialogs dialogs;
        LoadSourceBytes(ws, dialogs, bytes);
        std::exit(ws.conversion.isNumberedSource || !ws.conversion.sourceLines.empty() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace korvante
