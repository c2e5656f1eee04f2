// The whole conversion of one source, as convert --split -t --label runs it, with its
// invariants checked after each stage. Input: template lines, "--", label requests
// ("KEY=LABEL", one a line), "--", the source's bytes.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "analysis/source_loading.h"
#include "conversion/apply.h"
#include "conversion/label_editor.h"
#include "conversion/menus.h"
#include "conversion/split.h"
#include "conversion/statement_rows.h"
#include "conversion/template_run.h"
#include "fuzz/fuzz_support.h"
#include "platform/string_list.h"
#include "platform/text.h"

using namespace korvante;

namespace {

std::vector<std::string> Lines(const RichText& text) {
  std::vector<std::string> lines;
  for (int i = 0; i < text.LineCount(); ++i) lines.push_back(text.Line(i));
  return lines;
}

std::vector<GridRow> Rows(const StringGrid& grid) {
  std::vector<GridRow> rows;
  for (int r = 0; r < grid.RowCount(); ++r) rows.push_back(grid.Row(r));
  return rows;
}

int StatementRowCount(const StringGrid& grid) {
  int count = 0;
  for (int r = 1; r < grid.RowCount(); ++r) count += IsStatementRow(grid, r);
  return count;
}

// The row of a statement by its Label cell, as --label finds it.
int FindStatementRow(const StringGrid& grid, const std::string& key) {
  for (int r = 1; r < grid.RowCount(); ++r)
    if (IsStatementRow(grid, r) && EqualsIgnoreCase(grid.Row(r).label, key)) return r;
  return -1;
}

void ApplyLabelRequests(Workspace& ws, fuzz::QuietDialogs& dialogs, std::string_view requests) {
  for (const std::string& request : SplitLines(requests)) {
    auto equals = request.find('=');
    if (equals == std::string::npos) continue;
    int row = FindStatementRow(ws.refGrid, request.substr(0, equals));
    if (row < 0) continue;
    ws.refGrid.SetCurrentRow(row);
    ws.activeStatementRow = row;
    PopupEditClick(ws);
    SetLabelEditText(ws, request.substr(equals + 1));
    if (ws.controls.applyButton.enabled) ApplyButtonClick(ws, dialogs, Sender::User);
  }
}

struct Site {
  int column;
  int length;
};

// The line with the sites taken out, the last first so that columns stay true.
std::string WithoutSites(std::string line, std::vector<Site> sites) {
  std::sort(sites.begin(), sites.end(), [](Site a, Site b) { return a.column > b.column; });
  int limit = static_cast<int>(line.size());
  for (Site site : sites) {
    FUZZ_CHECK(site.column >= 0 && site.column + site.length <= limit, "sites lie inside their line, apart");
    line.erase(static_cast<std::size_t>(site.column), static_cast<std::size_t>(site.length));
    limit = site.column;
  }
  return line;
}

std::string WithoutBlanks(std::string text) {
  std::erase_if(text, [](char c) { return IsTrimmed(c); });
  return text;
}

// Labelling changes a line only where a label went in front of its statement and where a
// reference's digits became the label; blanks around a comment may go to win room.
void CheckLabelling(const std::vector<std::string>& loaded, const std::vector<GridRow>& loadedRows,
                    const Workspace& ws) {
  const StringGrid& grid = ws.refGrid;
  FUZZ_CHECK(ws.sourceText.LineCount() == static_cast<int>(loaded.size()), "labelling keeps every line");
  FUZZ_CHECK(grid.RowCount() == static_cast<int>(loadedRows.size()), "labelling keeps every grid row");
  std::vector<std::vector<Site>> before(loaded.size()), after(loaded.size());
  for (int s = 1; s < grid.RowCount(); ++s) {
    if (!IsStatementRow(grid, s) || IsNumberedLabel(grid.Row(s).label)) continue;
    const std::string& label = grid.Row(s).label;
    const GridRow& statement = grid.Row(s);
    const std::string& line = ws.sourceText.Line(statement.line);
    FUZZ_CHECK(line.compare(statement.column, label.size(), label) == 0, "a statement row points at its label");
    bool blank = statement.column + label.size() < line.size() && line[statement.column + label.size()] == ' ';
    after[statement.line].push_back({statement.column, static_cast<int>(label.size()) + blank});
    for (int r = s + 1; r < GroupEnd(grid, s); ++r) {
      const GridRow& reference = grid.Row(r);
      FUZZ_CHECK(ws.sourceText.Line(reference.line).compare(reference.column, label.size(), label) == 0,
                 "a reference row points at its label");
      after[reference.line].push_back({reference.column, static_cast<int>(label.size())});
      before[loadedRows[r].line].push_back({loadedRows[r].column, 4});
    }
  }
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    std::string was = WithoutSites(loaded[i], before[i]);
    std::string is = WithoutSites(ws.sourceText.Line(static_cast<int>(i)), after[i]);
    if (loaded[i].find("/*") != std::string::npos) {
      was = WithoutBlanks(was);
      is = WithoutBlanks(is);
    }
    FUZZ_CHECK(was == is, "bytes outside reference sites and label insertions stay unchanged");
  }
}

int LeadingDigits(const std::string& line) {
  auto end = std::find_if(line.begin(), line.end(), [](char c) { return !IsDigit(c); });
  return static_cast<int>(end - line.begin());
}

// The statement text of every line after its number field, joined, without the blanks
// and the column-6 asterisk a split puts in front of a statement.
std::string Statements(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line.substr(std::min<std::size_t>(4, line.size()));
  std::erase_if(joined, [](char c) { return c == ' ' || c == '*'; });
  return joined;
}

// A split adds one line per statement it takes out of the grid, keeps every statement's
// text, and numbers no line beyond four digits.
void CheckSplit(const std::vector<std::string>& labelled, int statementsBefore, const Workspace& ws) {
  std::vector<std::string> lines = Lines(ws.sourceText);
  int splits = statementsBefore - StatementRowCount(ws.refGrid);
  FUZZ_CHECK(lines.size() == labelled.size() + static_cast<std::size_t>(splits),
             "a split adds one line per statement, loses none and repeats none");
  auto fiveDigits = [](const std::vector<std::string>& text) {
    return std::count_if(text.begin(), text.end(), [](const std::string& l) { return LeadingDigits(l) > 4; });
  };
  // Renumbering writes a line's first four characters, wherever the number the line was
  // kept for stands: after leading blanks, the old number's digits stay behind the new
  // one, so such sources are left out of this check.
  const bool numbersInFront = std::all_of(labelled.begin(), labelled.end(),
                                          [](const std::string& l) { return LeadingDigits(l) >= 4; });
  if (numbersInFront) FUZZ_CHECK(fiveDigits(lines) <= fiveDigits(labelled), "no line number above 9999");
  FUZZ_CHECK(Statements(lines) == Statements(labelled), "a split keeps the text of every statement");
}

std::size_t Occurrences(const std::string& text, const std::string& label) {
  std::size_t count = 0;
  for (auto at = text.find(label); at != std::string::npos; at = text.find(label, at + 1)) ++count;
  return count;
}

struct Run {
  Workspace ws;
  fuzz::QuietDialogs dialogs;
  bool shown = false;
};

void Load(Run& run, std::string_view bytes, std::string_view templates) {
  LoadSourceBytes(run.ws, run.dialogs, bytes);
  run.shown = run.ws.isNumberedSource && !run.ws.isSystransFile;
  run.ws.templateLines = SplitLines(templates);
  LoadTemplates(run.ws);
}

void ApplyTemplates(Run& run) {
  if (!run.ws.templateTable.Empty()) TemplatesApplyClick(run.ws, run.dialogs);
}

void SplitAllWhenLabelled(Run& run) {
  if (HasStatementRow(run.ws.refGrid) && AllLabelled(run.ws.refGrid)) ActionSplitAllClick(run.ws, run.dialogs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto sections = fuzz::Sections(input, 3);

  Run first;
  Load(first, sections[2], sections[0]);
  if (!first.shown) return 0;
  Workspace& ws = first.ws;
  const std::vector<std::string> loaded = Lines(ws.sourceText);
  const std::vector<GridRow> loadedRows = Rows(ws.refGrid);
  std::set<std::string, CaseInsensitiveLess> knownLabels;
  for (const auto& entry : ws.existingLabels) knownLabels.insert(entry.first);

  ApplyLabelRequests(ws, first.dialogs, sections[1]);
  ApplyTemplates(first);
  CheckLabelling(loaded, loadedRows, ws);

  const std::vector<std::string> labelled = Lines(ws.sourceText);
  const int statements = StatementRowCount(ws.refGrid);
  SplitAllWhenLabelled(first);
  CheckSplit(labelled, statements, ws);

  // A second conversion of the output keeps every label the first one wrote.
  const std::string output = ws.sourceText.Text();
  Run second;
  Load(second, output, sections[0]);
  FUZZ_CHECK(second.shown, "the output is a numbered source again");
  const bool nothingToDo = !HasStatementRow(second.ws.refGrid);
  ApplyTemplates(second);
  SplitAllWhenLabelled(second);
  const std::string again = second.ws.sourceText.Text();
  if (nothingToDo) FUZZ_CHECK(again == output, "a conversion without references changes nothing");
  for (const auto& entry : ws.existingLabels)
    if (!knownLabels.count(entry.first))
      FUZZ_CHECK(Occurrences(again, entry.first) >= Occurrences(output, entry.first),
                 "a second conversion keeps every label the first one wrote");
  return 0;
}
