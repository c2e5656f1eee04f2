/*
 * Runs the window's commands on a small loaded workspace and compares what it shows before, after,
 * undone and redone. Read copies the visible state into a Shown value, so a single comparison
 * covers text, colours, reference rows, current row and label list. The parameterised test takes
 * one command at a time through undo and redo; the plain tests after it follow longer sequences
 * with a save, a load or a clear, and fill the history with hand-made snapshots to reach its
 * limits. The last tests check the question asked before unsaved changes go and the wording of the
 * status bar.
 */
#include "window/undo_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "conversion/label_list.h"
#include "conversion/template_run.h"
#include "saving/saving.h"
#include "support/workspace_fixture.h"
#include "window/edit_commands.h"
#include "window/label_editor.h"
#include "window/menus.h"
#include "window/source_commands.h"
#include "window/split_commands.h"
#include "window/template_run_commands.h"

namespace korvante {
namespace {

// Two READ statements with different reference counts: 0100 is referred to from 0200 and 0400,
// 0300 from 0400 alone. The status texts expected further down (2 references, 1 reference) and the
// overflow lengths depend on these exact lines.
std::vector<std::string> Source() {
  return {"0100 READ EMPLOYEES", "0200 ESCAPE BOTTOM (0100)", "0300 READ X", "0400 LOOP (0300) (0100)"};
}

// Everything a command may change, as the window shows it.
struct Shown {
  std::string text;
  std::vector<std::string> colours;
  std::vector<std::tuple<std::string, std::string, Position, int>> rows;  // label, code, position, line
  int currentRow = 0;
  std::vector<std::pair<std::string, std::string>> labels;
  // Compares all the members, so state that a command changes is checked by the undo tests only if
  // it has a member here and Read fills it.
  bool operator==(const Shown&) const = default;
};

// The initialiser follows the member order of Shown; colours and rows start empty and are filled
// by the loops. Grid rows are read from 1, leaving out row 0, and a label without a line is listed
// as "-".
Shown Read(const Workspace& ws) {
  const Conversion& c = ws.conversion;
  Shown shown{c.sourceText.Text(), {}, {}, c.refGrid.CurrentRow(), {}};
  for (int l = 0; l < c.sourceText.LineCount(); ++l) shown.colours.push_back(c.sourceText.LineColours(l));
  for (int r = 1; r < c.refGrid.RowCount(); ++r)
    shown.rows.emplace_back(c.refGrid.Row(r).label, CodeText(c.refGrid, c.sourceText, r),
                            RowPosition(c.refGrid, c.sourceText, r), c.refGrid.Row(r).line);
  for (const ListedLabel& l : ListLabels(c)) shown.labels.emplace_back(l.label, l.line.value_or("-"));
  return shown;
}

// The base loads the source first, then the READ template is added, so the commands that generate
// labels have something to work with: the first generated label is R1.
struct LoadedWithTemplates : LoadedWorkspace {
  LoadedWithTemplates() : LoadedWorkspace(Source()) {
    ws.conversion.templateLines = {"LABEL(READ)=R<SEQ1>."};
    LoadTemplates(ws.conversion);
  }
};

// One row of the table below: prepare runs before the first reading and is not undone, command is
// the step under test. An ASSERT that fails inside either one leaves just that function, and the
// test body goes on.
struct CommandCase {
  const char* name;
  std::function<void(LoadedWithTemplates&)> prepare;
  std::function<void(LoadedWithTemplates&)> command;
  const char* undoCaption;
};

// Found by GoogleTest through the namespace of CommandCase, so that a failure prints the case's
// name instead of its raw bytes.
void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

class UndoOfACommand : public ::testing::TestWithParam<CommandCase> {};

// Undo brings back every trace of the command, the editor closed; Redo makes it again,
// exactly; and the Edit menu names the step each would take.
TEST_P(UndoOfACommand, RestoresWhatTheCommandChangedAndRedoMakesItAgain) {
  LoadedWithTemplates s;
  GetParam().prepare(s);
  const Shown before = Read(s.ws);
  const bool modifiedBefore = s.ws.history.Modified();
  GetParam().command(s);
  const Shown after = Read(s.ws);
  // Guards the rest: if the command did nothing, the comparisons after undo and redo would hold
  // without proving anything.
  ASSERT_NE(after, before);
  EXPECT_TRUE(s.ws.history.Modified());
  EXPECT_EQ(s.ws.controls.editUndo.caption, GetParam().undoCaption);
  EXPECT_TRUE(s.ws.controls.editUndo.enabled);
  EXPECT_FALSE(s.ws.controls.editRedo.enabled);

  OpenLabelEditor(s.ws, "Z9.");  // left open: undo closes it
  EditUndoClick(s.ws);
  EXPECT_EQ(Read(s.ws), before);
  EXPECT_FALSE(s.ws.controls.labelEdit.visible);
  EXPECT_FALSE(s.ws.controls.applyButton.visible);
  // Not simply false: where prepare has already applied a label, as in Relabel, the source was
  // modified before the command and must still be so after one undo.
  EXPECT_EQ(s.ws.history.Modified(), modifiedBefore);
  // Adding 5 to the caption pointer skips "Undo ", so "Undo Apply R1." yields "Apply R1." and the
  // expected caption is "Redo Apply R1.". Each undoCaption in the table has to start with those
  // five characters.
  EXPECT_EQ(s.ws.controls.editRedo.caption, std::string("Redo ") + (GetParam().undoCaption + 5));
  EXPECT_EQ(s.ws.controls.status, std::string("Undone: ") + (GetParam().undoCaption + 5));

  EditRedoClick(s.ws);
  EXPECT_EQ(Read(s.ws), after);
  EXPECT_EQ(s.ws.controls.editUndo.caption, GetParam().undoCaption);
  EXPECT_EQ(s.ws.controls.status, std::string("Redone: ") + (GetParam().undoCaption + 5));
}

void Nothing(LoadedWithTemplates&) {}
// Serves as the command in TemplatesApply and as the preparation in Split and SplitAll, which need
// labelled statements.
void LabelAll(LoadedWithTemplates& s) { TemplatesApplyClick(s.ws, s.dialogs); }

INSTANTIATE_TEST_SUITE_P(
    EachCommand, UndoOfACommand,
    ::testing::Values(
        CommandCase{"TypedApply", Nothing, [](auto& s) { ASSERT_TRUE(s.ApplyLabel("0100", "r1.")); },
                    "Undo Apply R1."},
        CommandCase{"Relabel", [](auto& s) { ASSERT_TRUE(s.ApplyLabel("0100", "R1.")); },
                    [](auto& s) { ASSERT_TRUE(s.ApplyLabel("R1.", "LONGER.")); }, "Undo Apply LONGER."},
        CommandCase{"QuickApply", [](auto& s) { s.ws.conversion.refGrid.SetCurrentRow(s.RowOf("0300")); },
                    [](auto& s) {
                      // Shift and Ctrl together: the double click generates a label and applies it
                      // at once. The sender must be User, since the keys are not asked for
                      // otherwise.
                      s.dialogs.keys = {true, true};
                      RefGridDblClick(s.ws, s.dialogs, Sender::User);
                    },
                    "Undo Apply R1."},
        CommandCase{"Automatic", [](auto& s) { s.ws.conversion.refGrid.SetCurrentRow(s.RowOf("0300")); },
                    [](auto& s) {
                      ASSERT_TRUE(RefGridContextPopup(s.ws));
                      PopupAutomaticClick(s.ws, s.dialogs);
                    },
                    "Undo Apply R1."},
        CommandCase{"TemplatesApply", Nothing, LabelAll, "Undo Templates Apply"},
        CommandCase{"Split",
                    [](auto& s) {
                      // The row is looked up by R1. and no longer by its number, because labelling
                      // has replaced the number in the grid.
                      LabelAll(s);
                      s.ws.conversion.refGrid.SetCurrentRow(s.RowOf("R1."));
                    },
                    [](auto& s) {
                      ASSERT_TRUE(RefGridContextPopup(s.ws));
                      PopupSplitClick(s.ws, s.dialogs);
                    },
                    "Undo Split R1."},
        CommandCase{"SplitAll", LabelAll, [](auto& s) { ActionSplitAllClick(s.ws, s.dialogs); },
                    "Undo Split All"}),
    [](const auto& info) { return std::string(info.param.name); });

// Undoing every step returns the source to the state it was loaded in; a save marks the
// place in between, and a new command after an undo gives up what was undone.
TEST(Undo, StepsBackToTheSavedStateAndANewCommandDropsWhatWasUndone) {
  LoadedWithTemplates s;
  const Shown loaded = Read(s.ws);
  ASSERT_TRUE(s.ApplyLabel("0100", "A1."));
  ASSERT_TRUE(s.ApplyLabel("0300", "B1."));
  SaveButtonClick(s.ws, s.dialogs);
  EXPECT_FALSE(s.ws.history.Modified());
  // The third step, taken after the save. One undo therefore lands on the saved state and is
  // unmodified; the two after it go back past the save to the loaded text.
  ASSERT_TRUE(s.ApplyLabel("A1.", "C1."));
  EXPECT_TRUE(s.ws.history.Modified());
  EditUndoClick(s.ws);
  EXPECT_FALSE(s.ws.history.Modified());
  EditUndoClick(s.ws);
  EditUndoClick(s.ws);
  EXPECT_EQ(Read(s.ws), loaded);
  EXPECT_FALSE(s.ws.controls.editUndo.enabled);
  EXPECT_TRUE(s.ws.history.Modified());  // the file holds A1. and B1.

  // The saved state lay ahead, among the undone steps: it cannot come back any more.
  ASSERT_TRUE(s.ApplyLabel("0300", "D1."));
  EXPECT_FALSE(s.ws.controls.editRedo.enabled);
  // Takes back D1. alone. The text equals the loaded one, but the file still holds A1. and B1., so
  // the source counts as modified.
  EditUndoClick(s.ws);
  EXPECT_EQ(Read(s.ws), loaded);
  EXPECT_TRUE(s.ws.history.Modified());
}

TEST(Undo, ALoadOrClearLeavesNothingToUndo) {
  LoadedWithTemplates s;
  ASSERT_TRUE(s.ApplyLabel("0100", "A1."));
  LoadSourceFile(s.ws, s.dialogs, s.ws.currentFileName);
  EXPECT_FALSE(s.ws.history.CanUndo());
  EXPECT_FALSE(s.ws.controls.editUndo.enabled);
  EXPECT_FALSE(s.ws.history.Modified());
  // The load brought back the number 0100 from the unsaved file, so the same label can be applied
  // again, giving ShowNothing a step to drop.
  ASSERT_TRUE(s.ApplyLabel("0100", "A1."));
  ShowNothing(s.ws);
  EXPECT_FALSE(s.ws.history.CanUndo());
  EXPECT_FALSE(s.ws.history.Modified());
}

// A refused command is no step.
TEST(Undo, ACommandThatChangedNothingIsNoStep) {
  LoadedWithTemplates s;
  s.ws.conversion.templateLines = {"LABEL(FIND)=F<SEQ1>."};
  // The fixture has already put a READ template in the table; left there, it could label 0100 and
  // 0300.
  s.ws.conversion.templateTable.Clear();
  LoadTemplates(s.ws.conversion);
  TemplatesApplyClick(s.ws, s.dialogs);  // no READ template: nothing labelled
  EXPECT_FALSE(s.ws.history.CanUndo());
  EXPECT_FALSE(s.ws.history.Modified());
}

// An otherwise empty snapshot with a declared size, so memory limits can be tested without holding
// that much data.
ConversionSnapshot OfSize(std::size_t bytes) {
  ConversionSnapshot snapshot;
  snapshot.bytes = bytes;
  return snapshot;
}

// The oldest steps go first, beyond the number of steps or the memory; the newest one
// always stays, and with the state saved before it gone, nothing is clean any more.
TEST(UndoHistoryBounds, LetOldStepsGoByCountAndByMemory) {
  UndoHistory history;
  for (std::size_t i = 0; i < UndoHistory::kStepLimit + 20; ++i) history.Record("Apply", OfSize(10));
  EXPECT_EQ(history.Steps(), UndoHistory::kStepLimit);
  EXPECT_EQ(history.Bytes(), UndoHistory::kStepLimit * 10);

  history.Clear();
  history.Record("small", OfSize(UndoHistory::kMemoryLimit / 2));
  // Two halves reach the limit without passing it, so both steps stay.
  history.Record("small", OfSize(UndoHistory::kMemoryLimit / 2));
  EXPECT_EQ(history.Steps(), 2u);
  history.Record("huge", OfSize(UndoHistory::kMemoryLimit * 2));
  EXPECT_EQ(history.Steps(), 1u);
  EXPECT_EQ(history.UndoName(), "huge");
  EXPECT_EQ(history.Bytes(), UndoHistory::kMemoryLimit * 2);
  // The current state passed in is kept for redo. The huge snapshot is handed back and no longer
  // counted, which leaves the 5 bytes of the new one.
  history.Undo(OfSize(5));
  EXPECT_TRUE(history.Modified());  // the loaded state went with the oldest steps
  EXPECT_EQ(history.Bytes(), 5u);
}

// What the window asks before unsaved conversions go, and what each answer does.
TEST(UnsavedChanges, AreAskedAboutOnlyWhenThereAreAny) {
  LoadedWithTemplates s;
  EXPECT_TRUE(MayDiscardChanges(s.ws, s.dialogs, "Exit"));
  EXPECT_TRUE(s.dialogs.saveQuestions.empty());

  ASSERT_TRUE(s.ApplyLabel("0100", "A1."));
  const std::string converted = s.ws.conversion.sourceText.Text();
  // Used up in order, one per question. Discard neither writes the file nor clears the modified
  // state, so the next call asks again and gets Save; after that the fourth call asks nothing and
  // the count stays at 3.
  s.dialogs.saveAnswers = {SaveChoice::Cancel, SaveChoice::Discard, SaveChoice::Save};
  EXPECT_FALSE(MayDiscardChanges(s.ws, s.dialogs, "Exit"));
  ASSERT_EQ(s.dialogs.saveQuestions.size(), 1u);
  EXPECT_EQ(s.dialogs.saveQuestions[0].text, UnsavedChangesQuestion("source.txt"));
  EXPECT_EQ(s.dialogs.saveQuestions[0].caption, "Exit");
  EXPECT_TRUE(MayDiscardChanges(s.ws, s.dialogs, "Load"));
  EXPECT_EQ(s.dir.Read("source.txt"), CrLf(Source()));  // discarded: nothing written
  EXPECT_TRUE(MayDiscardChanges(s.ws, s.dialogs, "Clear"));
  EXPECT_EQ(s.dir.Read("source.txt"), converted);
  EXPECT_FALSE(s.ws.history.Modified());
  EXPECT_TRUE(MayDiscardChanges(s.ws, s.dialogs, "Exit"));
  EXPECT_EQ(s.dialogs.saveQuestions.size(), 3u);
}

// The status bar tells what an Apply and a template run did.
TEST(CommandStatus, TellsWhatTheCommandDid) {
  LoadedWithTemplates s;
  s.ws.conversion.lineLengthThreshold = 20;
  ASSERT_TRUE(s.ApplyLabel("0100", "R1."));
  EXPECT_EQ(s.ws.controls.status, "R1. applied at 0100: 2 references; line 0100 overflowed");
  ASSERT_TRUE(s.ApplyLabel("0300", "LONGLABEL1."));
  EXPECT_EQ(s.ws.controls.status, "LONGLABEL1. applied at 0300: 1 reference; lines 0300,0400 overflowed");
  EXPECT_EQ(ApplyStatus("X.", "0001", 3, {}), "X. applied at 0001: 3 references");

  TemplateRunResult run;
  run.labelled = 1;
  run.notLabelled = {"0100", "0200"};
  run.overflowed = {"0300"};
  EXPECT_EQ(TemplateRunStatus(run),
            "Templates Apply: 1 statement labelled; 2 statements left unlabelled; line 0300 overflowed");
}

}  // namespace
}  // namespace korvante
