// Converting one source without a window.
#include "cli/convert_file.h"

#include <algorithm>

#include "cli/source_pipeline.h"
#include "conversion/apply.h"
#include "conversion/label_editor.h"
#include "conversion/menus.h"
#include "conversion/split.h"
#include "conversion/statement_rows.h"
#include "conversion/template_run.h"
#include "platform/files.h"
#include "platform/string_list.h"
#include "templates/template_grammar.h"

namespace korvante::cli {

namespace {

int CountItems(const std::string& list) {
  if (list.empty()) return 0;
  return 1 + static_cast<int>(std::count(list.begin(), list.end(), ','));
}

// Applies one --label as a person would: Edit on the row, type the label, click Apply.
bool ApplyLabelRequest(Workspace& ws, CliDialogs& dialogs, const LabelRequest& request,
                       FileOutcome& outcome) {
  int row = FindStatementRow(ws.refGrid, request.key);
  if (row < 0) {
    dialogs.Report("no referenced statement " + request.key);
    return false;
  }
  ws.refGrid.SetCurrentRow(row);
  ws.activeStatementRow = row;
  PopupEditClick(ws);
  SetLabelEditText(ws, request.label);
  if (!ws.controls.applyButton.enabled) {
    dialogs.Report(request.label + " is not an acceptable label");
    return false;
  }
  const ApplyOutcome applied = ApplyButtonClick(ws, dialogs, Sender::User);  // reports a refusal itself
  if (applied.status != ApplyOutcome::Status::Applied) return false;
  outcome.overflowed += static_cast<int>(applied.overflowed.size());
  ++outcome.labelled;
  return true;
}

void SplitAll(Workspace& ws, CliDialogs& dialogs) {
  if (!HasStatementRow(ws.refGrid)) return;
  if (!AllLabelled(ws.refGrid)) {
    dialogs.Report("not every referenced statement is labelled; nothing was split");
    return;
  }
  const std::vector<std::string> numbersLeft = ActionSplitAllClick(ws, dialogs);
  if (!numbersLeft.empty()) dialogs.Report(NumbersLeftBehindMessage(numbersLeft));
}

}  // namespace

TemplateSource ReadTemplateSource(const std::optional<std::string>& path) {
  TemplateSource source;
  if (!path) return source;
  source.given = true;
  source.path = *path;
  try {
    source.lines = SplitLines(ReadFileBytes(*path, ReadAs::TemplateFile));
  } catch (const FileError& error) {
    source.error = error.what();
    return source;
  }
  TemplateList table;
  TemplateCheck check = CheckTemplateList(source.lines, table);
  if (!check.checked) source.error = *path + ": " + check.message;
  return source;
}

FileOutcome ConvertFile(const std::string& path, const ConvertOptions& options,
                        const TemplateSource& templates, int threshold, CliDialogs& dialogs) {
  FileOutcome outcome;
  std::string original;
  try {
    original = ReadFileBytes(path, outcome.asRead);
  } catch (const FileError& error) {
    dialogs.ReportBare(error.what());
    return outcome;
  }
  Workspace ws;
  ws.currentFileName = path;
  ws.lineLengthThreshold = threshold;
  // Only --diff reads the bytes again, to compare the result with them; otherwise the
  // load takes them over and frees them once split.
  if (LoadFromBytes(ws, dialogs, options.diff ? original : std::move(original)) != LoadResult::Shown) {
    outcome.status = FileOutcome::Status::Skipped;
    return outcome;
  }
  if (!templates.error.empty()) {
    dialogs.ReportBare(templates.error);
    return outcome;
  }
  ws.templateLines = templates.lines;
  LoadTemplates(ws);

  for (const auto& request : options.labels)
    if (!ApplyLabelRequest(ws, dialogs, request, outcome)) return outcome;

  if (templates.given) {
    TemplateRunReport report = TemplatesApplyClick(ws, dialogs);
    outcome.labelled += report.labelled;
    outcome.notLabelled += CountItems(report.notLabelled) + CountItems(report.tooLarge);
    outcome.overflowed += CountItems(report.overflowed);
  }
  const int linesBeforeSplit = ws.sourceText.LineCount();
  if (options.split) SplitAll(ws, dialogs);
  const bool split = ws.sourceText.LineCount() != linesBeforeSplit;

  // Only the text is read from here on: the grid, the labels and the lines' histories
  // go before it is joined, so that the joined text does not come on top of them.
  ws.refGrid = StringGrid();
  ws.existingLabels.Clear();
  ws.sourceText.ForgetVersions();
  outcome.text = ws.sourceText.Text();
  outcome.unnumberedLines = ws.unnumberedLineCount;
  outcome.unnumberedTextLines = ws.unnumberedTextLineCount;
  outcome.status = outcome.labelled > 0 || split ? FileOutcome::Status::Converted
                                                 : FileOutcome::Status::Unchanged;
  if (options.diff) outcome.original = std::move(original);
  return outcome;
}

}  // namespace korvante::cli
