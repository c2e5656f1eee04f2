// Template runs over the reference grid.
#include "conversion/template_run.h"

#include <algorithm>
#include <utility>

#include "conversion/apply.h"
#include "conversion/statement_rows.h"
#include "model/text.h"
#include "templates/template_grammar.h"

namespace korvante {

bool LoadTemplates(Conversion& conversion) {
  return FillTemplateTable(conversion.templateLines, conversion.templateTable).code == -1;
}

std::string GeneratedLabel(const Conversion& conversion, int statementRow, NumberingHint* numbering) {
  std::string held;
  return GenerateLabel(conversion.templateTable, conversion.existingLabels,
                       CodeView(conversion.refGrid, conversion.sourceText, statementRow, held), numbering);
}

TemplateRunResult RunTemplates(Conversion& conversion, const std::function<void()>& afterEachLabel) {
  TemplateRunResult result;
  const StringGrid& grid = conversion.refGrid;
  conversion.sourceText.BeginUpdate();
  NumberingHint numbering;  // the run only adds labels, so numbers only go up
  ApplyMemo memo;
  // Each statement labelled adds its label: room for them all at once.
  conversion.existingLabels.Reserve(conversion.existingLabels.Count() + conversion.referencedStatementCount);
  for (int r = 1; r < grid.RowCount(); ++r) {
    const ShortString& cell = grid.Row(r).label;
    if (cell.empty() || !IsNumberedLabel(cell)) continue;  // most rows are reference rows
    std::string label = GeneratedLabel(conversion, r, &numbering);
    if (label.empty()) {
      result.notLabelled.push_back(cell);
      continue;
    }
    // A generated label keeps the label rule and is in no ExistingLabels entry, so the
    // label check accepts it as it is and upper-cases it.
    std::ranges::transform(label, label.begin(), UpperAscii);
    result.lastRow = r;
    ApplyOutcome applied = ApplyLabel(conversion, r, label, memo);
    if (applied.status == ApplyOutcome::Status::TooLarge) {
      result.tooLarge.push_back(grid.Row(r).label);
      continue;
    }
    result.overflowed.Add(applied.overflowed);
    ++result.labelled;
    result.lastLabelledRow = r;
    if (afterEachLabel) afterEachLabel();
  }
  conversion.sourceText.EndUpdate();
  return result;
}

namespace {

std::string Joined(const std::vector<std::string>& items, const char* separator) {
  std::string joined;
  for (std::size_t i = 0; i < items.size(); ++i) joined += (i ? separator : "") + items[i];
  return joined;
}

}  // namespace

std::string TemplateRunMessage(const TemplateRunResult& result) {
  std::string message;
  auto paragraph = [&message](std::string text) {
    if (message.empty())
      message = std::move(text);
    else
      message.append("\r\n\r\n").append(text);
  };
  const auto& notLabelled = result.notLabelled;
  if (!notLabelled.empty()) {
    paragraph(notLabelled.size() > 1 ? "Lines " + Joined(notLabelled, ", ") + " have not been labelled."
                                     : "Line " + notLabelled.front() + " has not been labelled.");
  }
  if (!result.tooLarge.empty()) paragraph(TooLargeMessage(result.tooLarge));
  if (!result.overflowed.empty()) paragraph(OverflowMessage(result.overflowed));
  return message;
}

}  // namespace korvante
