// Putting the templates to work: one statement or every unlabelled one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "conversion/overflowed_lines.h"
#include "model/conversion.h"
#include "templates/label_generation.h"

namespace korvante {

// Fills TemplateTable from TemplateLines; true when every non-blank line is a template.
bool LoadTemplates(Conversion& conversion);

// The label the templates give the statement row's Source Code cell; "" when none does.
std::string GeneratedLabel(const Conversion& conversion, int statementRow, NumberingHint* numbering = nullptr);

// What one template run did.
struct TemplateRunResult {
  int labelled = 0;
  std::vector<std::string> notLabelled;  // the line numbers of the statements no template labels
  std::vector<std::string> tooLarge;     // those whose Apply was refused for the text's size
  OverflowedLines overflowed;            // those of every apply, in turn
  int lastRow = -1;          // the last row a label was generated for
  int lastLabelledRow = -1;  // the last row labelled
};

// Labels every statement row that still holds its line number with its generated label,
// upper-cased when the label check accepts it and as generated otherwise. afterEachLabel,
// when given, runs after each label is applied.
TemplateRunResult RunTemplates(Conversion& conversion, const std::function<void()>& afterEachLabel = {});

// The summary of a run: the not-labelled, too-large and overflow sentences, each apart
// from the one before by a blank line; "" when there is nothing to say.
std::string TemplateRunMessage(const TemplateRunResult& result);

}  // namespace korvante
