// Conversion: the value every conversion operation changes. It holds the source as
// loaded and as converted, what the load found in it (labels, the reference grid), the
// templates and the line-length threshold; it knows no window, control or view.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/case_insensitive_string_map.h"
#include "model/rich_text.h"
#include "model/string_grid.h"
#include "model/string_list.h"
#include "model/string_wrapper.h"

namespace korvante {

// A line longer than this draws a warning unless the settings or an option say otherwise.
inline constexpr int kDefaultThreshold = 77;

// Sorted, case-insensitive, unique labels; an entry found in the source carries a
// wrapper holding the defining line's number.
using LabelList = CaseInsensitiveStringMap<StringWrapper>;
// Templates by statement keyword: unsorted, duplicates allowed, first match wins.
using TemplateList = StringList<StringWrapper>;

struct Conversion {
  // The source as loaded
  std::string firstLineAsRead;  // before the line filter, for the SYSTRANS test
  // The bytes as loaded, shared with the text, whose lines view them until edited.
  std::shared_ptr<const std::string> sourceBytes;
  std::vector<std::string_view> sourceLines;  // SourceLines, views into sourceBytes
  int unnumberedLineCount = 0;  // lines the last load left out: they carry no line number
  int unnumberedTextLineCount = 0;  // those of them that hold more than blanks and control bytes
  bool isSystransFile = false;
  bool isNumberedSource = false;
  RichText sourceText;  // SourceText: the source as converted

  // What the load found
  LabelList existingLabels;
  int definedLabelCount = 0;
  StringGrid refGrid;
  int referencedStatementCount = 0;

  // Templates
  std::vector<std::string> templateLines;
  TemplateList templateTable;

  int lineLengthThreshold = kDefaultThreshold;
};

}  // namespace korvante
