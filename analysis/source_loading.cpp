// Loading a numbered source into a conversion.
#include "analysis/source_loading.h"

#include "analysis/label_names.h"
#include "analysis/reference_scan.h"
#include "model/string_list.h"
#include "model/text.h"

namespace korvante {

namespace {

// No text, no flags, no grid rows: the rows stood for the text, and none may be edited now.
void ClearText(Conversion& conversion) {
  conversion.sourceText.Clear();
  conversion.isSystransFile = conversion.isNumberedSource = false;
  // FillReferenceGrid only adds to this count, so without the reset the statements of the previous
  // source would be counted again.
  conversion.referencedStatementCount = 0;
  // Row 0 is the heading, so one blank data row remains. ScanReferences returns early when it
  // finds no references, which makes this the step that removes the rows of an earlier source.
  conversion.refGrid.SetRowCount(2);
  conversion.refGrid.ClearRow(1);
}

// ShowSource sets at most one of the two flags. With neither set the answer is NotNumbered, which
// also covers a source with no lines kept.
LoadOutcome Outcome(const Conversion& conversion) {
  if (conversion.isNumberedSource) return LoadOutcome::Shown;
  return conversion.isSystransFile ? LoadOutcome::Systrans : LoadOutcome::NotNumbered;
}

LoadOutcome Load(Conversion& conversion, SourceLinesOnShow onShow) {
  // The labels are read from sourceLines, which ShowSource may empty, so they are collected first.
  // ScanReferences comes last because it picks its input by the flag ShowSource sets.
  CollectExistingLabels(conversion);
  LoadOutcome outcome = ShowSource(conversion, onShow);
  ScanReferences(conversion);
  return outcome;
}

}  // namespace

bool PassesLineFilter(std::string_view line) {
  std::string_view trimmed = TrimView(line);
  // Text that does not read as an integer becomes -1 and fails like zero does: "0010 READ" gives
  // 10 and passes, "0000 READ" gives 0 and is refused.
  return trimmed.size() >= 4 && StrToIntDef(trimmed.substr(0, 4), -1) >= 1;
}

std::string UnnumberedLinesText(int count) {
  return count == 1 ? "1 line without a line number was left out"
                    : std::to_string(count) + " lines without a line number were left out";
}

// The lines the filter drops are never held, so a file of line breaks costs nothing.
void SetSourceLines(Conversion& conversion, std::string bytes) {
  conversion.firstLineAsRead.clear();
  // The lines are views into sourceBytes, so they are dropped before the buffer they point into is
  // replaced.
  conversion.sourceLines.clear();
  conversion.sourceBytes = std::make_shared<const std::string>(std::move(bytes));
  bool first = true;
  int lineCount = 0;
  int textLineCount = 0;
  ForEachLine(*conversion.sourceBytes, [&](std::string_view line) {
    // Taken ahead of the filter, because the SYSTRANS header ShowSource looks for does not begin
    // with a number and would be dropped.
    if (first) conversion.firstLineAsRead = line;
    first = false;
    ++lineCount;
    if (PassesLineFilter(line))
      conversion.sourceLines.push_back(line);
    else if (!TrimView(line).empty())
      ++textLineCount;
  });
  // Blank lines count here but not in the text count: of five lines with three kept, one blank and
  // one of plain text, this is 2 and the other 1.
  conversion.unnumberedLineCount = lineCount - static_cast<int>(conversion.sourceLines.size());
  conversion.unnumberedTextLineCount = textLineCount;
}

LoadOutcome ShowSource(Conversion& conversion, SourceLinesOnShow onShow) {
  ClearText(conversion);
  if (conversion.firstLineAsRead.starts_with("*H**ENAT")) {
    conversion.isSystransFile = true;
  } else if (!conversion.sourceLines.empty()) {
    const std::string_view first = conversion.sourceLines.front();
    // The first kept line decides for the whole source. "0010 READ" qualifies; "00100 READ" does
    // not, its fifth character being a digit. The size test must precede the index.
    conversion.isNumberedSource = first.size() >= 5 && first[4] == ' ' && StrToInt(first.substr(0, 4)).has_value();
  }
  if (conversion.isNumberedSource) {
    conversion.sourceText.SetTextLines(TextLines(conversion.sourceBytes, conversion.sourceLines));
    if (onShow == SourceLinesOnShow::HandedToText) {
      // Swapping with an empty vector also gives back its storage, which clear() would keep. A
      // source that is not shown never gets here, so its lines remain for ScanReferences.
      std::vector<std::string_view>().swap(conversion.sourceLines);
      conversion.sourceBytes.reset();
    }
  }
  return Outcome(conversion);
}

LoadOutcome LoadSource(Conversion& conversion, std::string_view bytes) {
  SetSourceLines(conversion, std::string(bytes));
  return Load(conversion, SourceLinesOnShow::Kept);
}

LoadOutcome LoadOwnedSource(Conversion& conversion, std::string bytes) {
  SetSourceLines(conversion, std::move(bytes));
  return Load(conversion, SourceLinesOnShow::HandedToText);
}

bool IsLoadedButNotShown(const Conversion& conversion) { return !conversion.isNumberedSource; }

// The existing labels and definedLabelCount are left as they are; a caller that wants them gone
// clears them itself.
void ClearSource(Conversion& conversion) {
  ClearText(conversion);
  conversion.sourceLines.clear();
  conversion.sourceBytes.reset();
  conversion.unnumberedLineCount = conversion.unnumberedTextLineCount = 0;
}

}  // namespace korvante
