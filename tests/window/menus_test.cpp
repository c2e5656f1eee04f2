/*
 * Checks what the context menu and the action menu offer for the grid row the user is on, and what
 * the Edit and List Labels items then do. Opening either menu works out the statement that owns
 * the current row, stores it in activeStatementRow and sets the captions and states of its own
 * items. The tests load a short program, place the current row, open a menu and read the control
 * states. The Edit test opens a menu before each click, as the editor works on the statement found
 * there.
 */
#include "window/menus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/workspace_fixture.h"
#include "window/label_editor.h"
#include "window/split_commands.h"

namespace korvante {
namespace {

// Two statements, 0100 and 0300, each with one reference.
std::vector<std::string> TwoGroups() {
  // Row 0 of the grid is the heading. Statement 0100 is row 1 with its reference in row 2, and
  // 0300 is row 3 with its reference in row 4.
  return {"0100 READ EMPLOYEES", "0200 ESCAPE BOTTOM (0100)", "0300 READ X", "0400 LOOP (0300)"};
}

struct ItemState {
  // A pointer to member lets a case name a control before any workspace exists; the test applies
  // it to its own workspace.
  ControlState WindowControls::*item;
  const char* caption;
  bool offered;  // enabled and shown
};

struct MenuCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  // Applied in order. The key is what the statement is called at that moment, its line number or
  // its present label.
  std::vector<std::pair<const char*, const char*>> labels;  // applied before: key, label
  bool templates;
  int currentRow;
  bool popupShown;
  // The row of the owning statement, not of the current row: with row 2 current, 1 is expected.
  int activeRow;
  // Controls left out of the list are not checked in that case.
  std::vector<ItemState> items;
};

class MenuOpening : public ::testing::TestWithParam<MenuCase> {};

// Both menus open on the same grid state; each sets the items it owns.
TEST_P(MenuOpening, OffersTheItemsThatApplyAndNamesTheStatement) {
  const auto& c = GetParam();
  LoadedWorkspace t(TwoGroups());
  for (auto [key, label] : c.labels) ASSERT_TRUE(t.ApplyLabel(key, label));
  // No label is generated in this test, so an entry without pieces is enough.
  if (c.templates) t.ws.conversion.templateTable.Add("READ", std::make_unique<StringWrapper>());
  t.ws.conversion.refGrid.SetCurrentRow(c.currentRow);

  // Preset before each menu, so that an expected 1 cannot be left over from the menu opened
  // before.
  t.ws.activeStatementRow = 3;
  EXPECT_EQ(RefGridContextPopup(t.ws), c.popupShown);
  EXPECT_EQ(t.ws.activeStatementRow, c.activeRow);
  t.ws.activeStatementRow = 3;
  ActionMenuClick(t.ws);
  EXPECT_EQ(t.ws.activeStatementRow, c.activeRow);

  for (const auto& expected : c.items) {
    const ControlState& item = t.ws.controls.*expected.item;
    EXPECT_EQ(item.caption, expected.caption);
    EXPECT_EQ(item.enabled, expected.offered) << expected.caption;
    EXPECT_EQ(item.visible, expected.offered) << expected.caption;
  }
}

using W = WindowControls;

// Edit is offered in every case that lists it. Generate and Automate need a template and a
// statement that still has its number. Split and Split All need every statement labelled, so one
// numbered statement is enough to hold them back. Captions name the statement even on items that
// are not offered.
INSTANTIATE_TEST_SUITE_P(
    Situations, MenuOpening,
    ::testing::Values(
        MenuCase{"numbered_with_templates", {}, true, 2, true, 1,
                 {{&W::popupEdit, "Edit 0100", true},
                  {&W::popupGenerate, "Generate 0100", true},
                  {&W::popupAutomatic, "Automate 0100", true},
                  {&W::popupSplit, "Split 0100", false},
                  {&W::actionEdit, "Edit 0100", true},
                  {&W::actionGenerate, "Generate 0100", true},
                  {&W::actionAutomatic, "Automate 0100", true},
                  {&W::actionSplit, "Split 0100", false},
                  {&W::actionSplitAll, "Split All", false}}},
        MenuCase{"numbered_without_templates", {}, false, 2, true, 1,
                 {{&W::popupEdit, "Edit 0100", true},
                  {&W::popupGenerate, "Generate 0100", false},
                  {&W::popupAutomatic, "Automate 0100", false},
                  {&W::popupSplit, "Split 0100", false},
                  {&W::actionGenerate, "Generate 0100", false}}},
        // One statement still numbered: no Split even over the labelled one.
        MenuCase{"partly_labelled", {{"0100", "R1."}}, true, 1, true, 1,
                 {{&W::popupEdit, "Edit R1.", true},
                  {&W::popupGenerate, "Generate R1.", false},
                  {&W::popupSplit, "Split R1.", false},
                  {&W::actionSplitAll, "Split All", false}}},
        MenuCase{"all_labelled", {{"0100", "R1."}, {"0300", "R2."}}, true, 2, true, 1,
                 {{&W::popupEdit, "Edit R1.", true},
                  {&W::popupGenerate, "Generate R1.", false},
                  {&W::popupAutomatic, "Automate R1.", false},
                  {&W::popupSplit, "Split R1.", true},
                  {&W::actionEdit, "Edit R1.", true},
                  {&W::actionGenerate, "Generate R1.", false},
                  {&W::actionAutomatic, "Automate R1.", false},
                  {&W::actionSplit, "Split R1.", true},
                  {&W::actionSplitAll, "Split All", true}}},
        MenuCase{"second_group", {{"0100", "R1."}, {"0300", "R2."}}, false, 4, true, 3,
                 {{&W::popupEdit, "Edit R2.", true}, {&W::actionSplit, "Split R2.", true}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A grid left with its heading row alone (the only reference names a missing line).
TEST(MenuOpening, OnTheHeadingRowActivatesNothingAndHidesTheStatementItems) {
  LoadedWorkspace t({"0100 READ X", "0200 LOOP (0900)"});
  ASSERT_EQ(t.ws.conversion.refGrid.RowCount(), 1);
  ASSERT_EQ(t.ws.conversion.refGrid.CurrentRow(), 0);
  t.ws.activeStatementRow = 3;
  EXPECT_FALSE(RefGridContextPopup(t.ws));
  // -1 stands for no active statement. The preset 3 must be cleared even though no menu comes up,
  // or a later click would act on an old row.
  EXPECT_EQ(t.ws.activeStatementRow, -1);
  ActionMenuClick(t.ws);
  EXPECT_EQ(t.ws.activeStatementRow, -1);
  for (const ControlState* item : {&t.ws.controls.actionEdit, &t.ws.controls.actionGenerate,
                                   &t.ws.controls.actionAutomatic, &t.ws.controls.actionSplit,
                                   &t.ws.controls.actionSplitAll}) {
    EXPECT_FALSE(item->enabled) << item->caption;
    EXPECT_FALSE(item->visible) << item->caption;
  }
}

TEST(MenuOpening, WithoutAStatementRowShowsNoContextMenuAndLeavesListLabelsAlone) {
  LoadedWorkspace t({"0100 END-DEFINE", "0200 LOOP1. REPEAT", "0300 WRITE 'NO REFERENCES'"});
  ASSERT_EQ(t.ws.conversion.existingLabels.Count(), 1);
  // Turned off by hand although a label exists. Without a statement row the menu must not touch
  // this item, so it has to be still off at the end.
  t.ws.controls.actionList.enabled = false;
  t.ws.activeStatementRow = 1;
  EXPECT_FALSE(RefGridContextPopup(t.ws));
  EXPECT_EQ(t.ws.activeStatementRow, -1);

  t.ws.activeStatementRow = 1;
  ActionMenuClick(t.ws);
  EXPECT_EQ(t.ws.activeStatementRow, -1);
  const auto& c = t.ws.controls;
  for (const ControlState* item : {&c.actionEdit, &c.actionGenerate, &c.actionAutomatic, &c.actionSplit,
                                   &c.actionSplitAll})
    EXPECT_FALSE(item->enabled || item->visible) << item->caption;
  EXPECT_FALSE(c.actionList.enabled);
}

TEST(MenuOpening, EnablesListLabelsExactlyWhenThereAreLabels) {
  LoadedWorkspace t(TwoGroups());
  t.ws.conversion.refGrid.SetCurrentRow(1);
  ActionMenuClick(t.ws);
  EXPECT_FALSE(t.ws.controls.actionList.enabled);
  ASSERT_TRUE(t.ApplyLabel("0100", "R1."));
  // The item is set on opening, so the menu has to be opened again before the new label shows in
  // its state.
  ActionMenuClick(t.ws);
  EXPECT_TRUE(t.ws.controls.actionList.enabled);
}

TEST(PopupEdit, OpensTheEditorOnTheStatementsLabelCell) {
  LoadedWorkspace t(TwoGroups());
  ASSERT_TRUE(t.ApplyLabel("0300", "R2."));
  // Row 2 is a reference row, yet the editor must take the label cell of its statement in row 1,
  // which still reads 0100.
  t.ws.conversion.refGrid.SetCurrentRow(2);
  ActionMenuClick(t.ws);
  PopupEditClick(t.ws);
  // A reference, not a copy, so the checks further down see the state after each later click.
  const auto& c = t.ws.controls;
  EXPECT_EQ(c.labelEdit.caption, "0100");
  EXPECT_TRUE(c.labelEdit.enabled && c.labelEdit.visible && c.labelCaption.visible && c.focusLabelEdit);
  EXPECT_FALSE(c.applyButton.visible);

  t.ws.conversion.refGrid.SetCurrentRow(4);
  ASSERT_TRUE(RefGridContextPopup(t.ws));
  PopupEditClick(t.ws);
  EXPECT_EQ(c.labelEdit.caption, "R2.");
  EXPECT_EQ(t.ws.view.firstVisibleLine, 1);
  EXPECT_FALSE(c.applyButton.visible);  // R2. is taken
  // R9. is not in use, so Apply appears, and typing it in lower case does not stand in the way.
  SetLabelEditText(t.ws, "r9.");
  EXPECT_TRUE(c.applyButton.visible);
}

// Labels found on loading carry their line; applied ones none.
TEST(ListLabels, ShowsEveryLabelAndWhetherAnyWasConverted) {
  LoadedWorkspace t({"0100 DEFINE DATA LOCAL", "0150 END-DEFINE", "0200 LOOP1. REPEAT", "0300 X9. FIND X",
                     "0320 READ-EVERY-EMPLOYEE-BY-NAME-AND-CITY. READ Y", "0400 READ EMPLOYEES", "0500 ESCAPE BOTTOM (0400)"});
  auto shown = [&] {
    // Each call lists the labels anew and returns the newest message, so calls can be compared
    // with one another.
    ActionListClick(t.ws, t.dialogs);
    EXPECT_FALSE(t.dialogs.messages.empty());
    return t.dialogs.messages.back();
  };
  auto before = shown();
  // Sorted by label and not by line: the long name at 0320 comes before X9. at 0300, and it is not
  // shortened.
  EXPECT_EQ(before.text, "LOOP1. at 0200\r\nREAD-EVERY-EMPLOYEE-BY-NAME-AND-CITY. at 0320\r\nX9. at 0300\r\n");
  EXPECT_EQ(before.caption, "Original Labels");

  ASSERT_TRUE(t.ApplyLabel("0400", "R1."));
  auto applied = shown();
  // R1. has no line because it was applied and not loaded. It sorts before READ-, as "1" comes
  // before "E".
  EXPECT_EQ(applied.text, "LOOP1. at 0200\r\nR1.\r\nREAD-EVERY-EMPLOYEE-BY-NAME-AND-CITY. at 0320\r\nX9. at 0300\r\n");
  EXPECT_EQ(applied.caption, "Original & Converted Labels");

  // The key is now the label given above. The new label takes the place of the old one, so R1.
  // leaves the list and A1. sorts to the top.
  ASSERT_TRUE(t.ApplyLabel("R1.", "A1."));
  auto relabelled = shown();
  EXPECT_EQ(relabelled.text, "A1.\r\nLOOP1. at 0200\r\nREAD-EVERY-EMPLOYEE-BY-NAME-AND-CITY. at 0320\r\nX9. at 0300\r\n");
  EXPECT_EQ(relabelled.caption, "Original & Converted Labels");

  // Renumbering and splitting leave the recorded lines as they were loaded.
  ActionSplitAllClick(t.ws, t.dialogs);
  // Shows that renumbering really took place: the line loaded as 0200 is now 0030, while the list
  // still says "LOOP1. at 0200".
  ASSERT_EQ(t.ws.conversion.sourceText.Line(2), "0030 LOOP1. REPEAT");
  EXPECT_EQ(shown().text, relabelled.text);
  // One message for each of the four listings, so Split All showed none of its own here.
  EXPECT_EQ(t.dialogs.messages.size(), 4u);
}

TEST(ListLabels, ShowsNothingWithoutLabels) {
  LoadedWorkspace t(TwoGroups());
  ActionListClick(t.ws, t.dialogs);
  // With nothing to list, no message is shown at all, rather than an empty one.
  EXPECT_TRUE(t.dialogs.messages.empty());
}

}  // namespace
}  // namespace korvante
