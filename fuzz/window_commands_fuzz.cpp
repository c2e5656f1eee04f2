// A sequence of the window's commands over the Qt-free workspace, each offered only as
// the window offers it, with the grid checked after each. Input: the source's bytes,
// "--", template lines, "--", the commands: one byte each, some with an argument byte.
// Undo gives back the text each step started from and Redo the one it ended with, so the
// text saved after any sequence equals that of the sequence without the undone commands.
#include <string>

#include "analysis/label_names.h"
#include "analysis/source_loading.h"
#include "app/main_window_commands.h"
#include "conversion/apply.h"
#include "conversion/statement_rows.h"
#include "fuzz/fuzz_support.h"
#include "model/string_list.h"
#include "window/dialogs.h"
#include "window/edit_commands.h"
#include "window/label_editor.h"
#include "window/menus.h"
#include "window/source_commands.h"
#include "window/split_commands.h"
#include "window/template_run_commands.h"
#include "window/undo_commands.h"

using namespace korvante;

namespace {

// Answers nothing and shows nothing; the keys held at a double-click are set by the target.
class QuietDialogs : public Dialogs {
 public:
  std::optional<std::string> ChooseFile(const FileDialogOptions&) override { return {}; }
  std::optional<std::string> ChooseDirectory(const std::string&) override { return {}; }
  void Message(const std::string&, const std::string&) override {}
  bool Confirm(const std::string&, const std::string&) override { return true; }
  SaveChoice AskToSave(const std::string&, const std::string&) override { return SaveChoice::Discard; }
  void ShowError(const std::string&) override {}
  void ProcessPendingEvents() override {}
  void SetBusyCursor(bool) override {}
  KeyState Keys() override { return keys; }

  KeyState keys;
};

bool Offered(const ControlState& item) { return item.visible && item.enabled; }

// Every row of a statement group points at its statement's number or label: the
// statement row at its line's number field or its label, a reference row at the
// reference, which reads as the group's Label cell.
void CheckGrid(const Workspace& ws) {
  const StringGrid& grid = ws.conversion.refGrid;
  const RichText& text = ws.conversion.sourceText;
  FUZZ_CHECK(grid.RowCount() >= 1, "the grid keeps its heading row");
  int statement = -1;
  for (int r = 1; r < grid.RowCount(); ++r) {
    const GridRow& row = grid.Row(r);
    if (IsStatementRow(grid, r)) statement = r;
    if (statement < 0) continue;  // the empty data row of a grid without statements
    const std::string& label = grid.Row(statement).label;
    FUZZ_CHECK(row.line >= 0 && row.line < text.LineCount(), "a row shows a line of the source");
    const std::string_view line = text.Line(row.line);
    const Position column = grid.Column(r);
    FUZZ_CHECK(column >= 0 && static_cast<std::size_t>(column) <= line.size(), "a row's place lies on its line");
    FUZZ_CHECK(IsNumberedLabel(label) || IsValidLabel(label), "every label written obeys the label rule");
    FUZZ_CHECK(line.compare(static_cast<std::size_t>(column), label.size(), label) == 0,
               "a row points at its number or label");
  }
  FUZZ_CHECK(ws.activeStatementRow < grid.RowCount(), "the active statement row is a row of the grid");
}

class Session {
 public:
  Session(std::string_view source, std::string_view templates) : source_(source) {
    CreateMainWindow(ws_, "");
    ws_.conversion.templateLines = SplitLines(templates);
    LoadTemplates(ws_.conversion);
    Reload();
  }

  // Runs the command that byte names, taking any argument from the bytes after it.
  void Run(unsigned char command, std::string_view& args) {
    auto arg = [&args]() -> unsigned char {
      if (args.empty()) return 0;
      unsigned char a = static_cast<unsigned char>(args.front());
      args.remove_prefix(1);
      return a;
    };
    auto& c = ws_.controls;
    const bool fromActionMenu = command & 0x80;
    auto menu = [&](const ControlState& action, const ControlState& popup) {
      if (fromActionMenu) {
        ActionMenuClick(ws_);
        return Offered(c.actionMenu) && Offered(action);
      }
      return RefGridContextPopup(ws_) && Offered(popup);
    };
    const std::string before = ws_.conversion.sourceText.Text();
    const std::size_t steps = ws_.history.UndoSteps();
    switch (command % 15) {
      case 0:
        ws_.conversion.refGrid.SetCurrentRow(1 + arg() % std::max(1, ws_.conversion.refGrid.RowCount() - 1));
        break;
      case 1: {
        unsigned char keys = arg();
        dialogs_.keys = {(keys & 1) != 0, (keys & 2) != 0};
        RefGridDblClick(ws_, dialogs_, Sender::User);
        break;
      }
      case 2:
        if (menu(c.actionEdit, c.popupEdit)) PopupEditClick(ws_);
        break;
      case 3: {
        std::string typed;
        for (int n = arg() % 12; n > 0 && !args.empty(); --n) typed += static_cast<char>(arg());
        if (Offered(c.labelEdit)) SetLabelEditText(ws_, typed);
        break;
      }
      case 4:
        if (Offered(c.applyButton)) ApplyButtonClick(ws_, dialogs_, Sender::User);
        break;
      case 5:
        if (menu(c.actionGenerate, c.popupGenerate)) PopupGenerateClick(ws_, dialogs_);
        break;
      case 6:
        if (menu(c.actionAutomatic, c.popupAutomatic)) PopupAutomaticClick(ws_, dialogs_);
        break;
      case 7:
        if (menu(c.actionSplit, c.popupSplit)) PopupSplitClick(ws_, dialogs_);
        break;
      case 8:
        ActionMenuClick(ws_);
        if (Offered(c.actionMenu) && Offered(c.actionSplitAll)) ActionSplitAllClick(ws_, dialogs_);
        break;
      case 9:
        if (Offered(c.templatesMenu) && Offered(c.templatesApply)) TemplatesApplyClick(ws_, dialogs_);
        break;
      case 10:
        ActionMenuClick(ws_);
        if (Offered(c.actionMenu) && Offered(c.actionList)) ActionListClick(ws_, dialogs_);
        break;
      case 11:
        if (Offered(c.fileClear)) FileClearClick(ws_);
        break;
      case 12:
        Reload();
        break;
      case 13:
        if (!ws_.history.CanUndo()) break;
        EditUndoClick(ws_);
        FUZZ_CHECK(ws_.conversion.sourceText.Text() == done_.back(), "undo brings back the text before the step");
        redone_.push_back(before);
        done_.pop_back();
        break;
      case 14:
        if (!ws_.history.CanRedo()) break;
        EditRedoClick(ws_);
        FUZZ_CHECK(ws_.conversion.sourceText.Text() == redone_.back(), "redo brings back the text after the step");
        done_.push_back(before);
        redone_.pop_back();
        break;
    }
    // Every other command that changed the source is one step; a load or Clear leaves none.
    if (command % 15 < 13) {
      const std::size_t now = ws_.history.UndoSteps();
      FUZZ_CHECK(now == 0 || now == steps || now == steps + 1, "a command is at most one step");
      if (now == 0) done_.clear();
      if (now == steps + 1) done_.push_back(before);
      if (now != steps) redone_.clear();
      FUZZ_CHECK(ws_.history.CanUndo() == !done_.empty(), "the history holds each step made");
    }
    FUZZ_CHECK(ws_.history.Modified() == !done_.empty(),
               "the source differs from the one loaded exactly while a step is done");
    CheckGrid(ws_);
  }

 private:
  void Reload() { LoadSourceBytes(ws_, dialogs_, source_); }

  Workspace ws_;
  QuietDialogs dialogs_;
  std::string source_;
  // The text before each step still to undo, and after each step undone.
  std::vector<std::string> done_, redone_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto sections = fuzz::Sections(input, 3);
  Session session(sections[0], sections[1]);
  std::string_view commands = sections[2];
  for (int count = 0; !commands.empty() && count < 64; ++count) {
    unsigned char command = static_cast<unsigned char>(commands.front());
    commands.remove_prefix(1);
    session.Run(command, commands);
  }
  return 0;
}
