// Converting one source without a window.
#include "cli/convert_file.h"

#include "cli/source_pipeline.h"
#include "conversion/apply.h"
#include "conversion/label_check.h"
#include "conversion/split.h"
#include "conversion/statement_rows.h"
#include "conversion/template_run.h"
#include "model/string_list.h"
#include "platform/files.h"
#include "templates/template_grammar.h"

namespace korvante::cli {

namespace {

// Applies one --label: the label check, then the label applied as checked.
bool ApplyLabelRequest(Conversion& conversion, FileReporter& reporter, const LabelRequest& request,
                       FileOutcome& outcome) {
  // A negative row means the key was not found. That ends the request before the label itself is
  // looked at.
  int row = FindStatementRow(conversion.refGrid, request.key);
  if (row < 0) {
    reporter.Report("no referenced statement " + request.key);
    return false;
  }
  LabelCheck check = CheckLabel(conversion, request.label);
  if (!check.Acceptable()) {
    reporter.Report(request.label + " is not an acceptable label");
    return false;
  }
  const ApplyOutcome applied = ApplyLabel(conversion, row, check.label);
  if (applied.status == ApplyOutcome::Status::TooLarge) {
    reporter.Report(TooLargeMessage({StatementNumber(conversion, row)}));
    return false;
  }
  // Overflowing lines do not undo the label: they are reported and counted, and the request still
  // succeeds. A label that is too large has already returned above, with the counts untouched.
  if (!applied.overflowed.empty()) reporter.Report(OverflowMessage(applied.overflowed));
  outcome.overflowed += static_cast<int>(applied.overflowed.size());
  ++outcome.labelled;
  return true;
}

// Splits only when every referenced statement has a label: one unlabelled statement leaves the
// whole source unsplit, and a source without statement rows passes without a message. Nothing is
// returned, so ConvertFile learns of a split from the line count.
void SplitAllLabelled(Conversion& conversion, FileReporter& reporter) {
  if (!HasStatementRow(conversion.refGrid)) return;
  if (!AllLabelled(conversion.refGrid)) {
    reporter.Report("not every referenced statement is labelled; nothing was split");
    return;
  }
  SplitAllResult result = SplitAll(conversion);
  if (result.refused) reporter.Report(kSplitBeyondLimitMessage);
  if (!result.numbersLeftBehind.empty()) reporter.Report(NumbersLeftBehindMessage(result.numbersLeftBehind));
}

}  // namespace

// Without a path the result stays not given and has no error. A failed read and a failed check
// both set error, but after a failed check lines is still filled, so error alone tells whether the
// templates can be used.
TemplateSource ReadTemplateSource(const std::optional<std::string>& path) {
  TemplateSource source;
  if (!path) return source;
  source.given = true;
  try {
    source.lines = SplitLines(ReadFileBytes(*path, ReadAs::TemplateFile));
  } catch (const FileError& error) {
    source.error = FileErrorText(*path, error);
    return source;
  }
  // The table serves this check only and is dropped; ConvertFile hands the lines to each
  // conversion, which loads them for itself.
  TemplateList table;
  TemplateCheck check = CheckTemplateList(source.lines, table);
  if (!check.checked) source.error = *path + ": " + check.message;
  return source;
}

// The status starts as Failed, so a read error or a refused label returns without setting it. The
// text is filled in only at the end: after an early return it is empty, even if labelled already
// counts requests that succeeded before the refused one.
FileOutcome ConvertFile(const InputFile& input, const ConvertOptions& options,
                        const TemplateSource& templates, int threshold, FileReporter& reporter) {
  FileOutcome outcome;
  std::string original;
  try {
    original = ReadInput(input, outcome.asRead);
  } catch (const FileError& error) {
    reporter.Report(error);
    return outcome;
  }
  Conversion conversion;
  conversion.lineLengthThreshold = threshold;
  // Only --diff reads the bytes again, to compare the result with them; otherwise the
  // load takes them over and frees them once split.
  if (LoadFromBytes(conversion, reporter, options.diff ? original : std::move(original)) != LoadResult::Shown) {
    outcome.status = FileOutcome::Status::Skipped;
    return outcome;
  }
  conversion.templateLines = templates.lines;
  LoadTemplates(conversion);

  for (const auto& request : options.labels)
    if (!ApplyLabelRequest(conversion, reporter, request, outcome)) return outcome;

  if (templates.given) {
    TemplateRunResult run = RunTemplates(conversion);
    reporter.Report(TemplateRunMessage(run));
    outcome.labelled += run.labelled;
    outcome.notLabelled += static_cast<int>(run.notLabelled.size() + run.tooLarge.size());
    outcome.overflowed += static_cast<int>(run.overflowed.size());
  }
  // Counted after the labels and templates, so that a change in the number of lines from here on
  // can only come from the split.
  const int linesBeforeSplit = conversion.sourceText.LineCount();
  if (options.split) SplitAllLabelled(conversion, reporter);
  const bool split = conversion.sourceText.LineCount() != linesBeforeSplit;

  // Only the text is read from here on: the grid, the labels and the lines' histories
  // go before it is joined, so that the joined text does not come on top of them.
  conversion.refGrid = StringGrid();
  conversion.existingLabels.Clear();
  conversion.sourceText.ForgetVersions();
  outcome.text = conversion.sourceText.Text();
  outcome.unnumberedLines = conversion.unnumberedLineCount;
  outcome.unnumberedTextLines = conversion.unnumberedTextLineCount;
  // With no label applied, going from 120 lines to 123 gives Converted, and staying at 120 gives
  // Unchanged.
  outcome.status = outcome.labelled > 0 || split ? FileOutcome::Status::Converted
                                                 : FileOutcome::Status::Unchanged;
  // The bytes are still here because the load got a copy under the same option; without it they
  // were moved away.
  if (options.diff) outcome.original = std::move(original);
  return outcome;
}

}  // namespace korvante::cli
