// The label check.
#include "conversion/label_check.h"

#include "analysis/label_names.h"
#include "conversion/apply.h"
#include "conversion/statement_rows.h"
#include "model/text.h"

namespace korvante {

// Judges a label text and explains a refusal. CheckLabel stops at its first failed test, so "R1"
// is NoFullStop whether or not R1. exists. RefusalReason and LabelToApply both run it on the raw
// text, which keeps message, applied label and verdict in agreement.
LabelCheck CheckLabel(const Conversion& conversion, std::string_view text) {
  using Refusal = LabelCheck::Refusal;
  // Neither the label rule nor ExistingLabels minds the letter case, so the text is
  // upper-cased only once it is accepted.
  std::string_view label = TrimView(text);
  // Has to come before the full stop test, since back() on an empty view is undefined.
  if (label.empty()) return {Refusal::Empty, {}};
  if (label.back() != '.') return {Refusal::NoFullStop, {}};
  if (!IsValidLabel(label)) return {Refusal::NotALabel, {}};
  if (conversion.existingLabels.Contains(label)) return {Refusal::Taken, {}};
  return {Refusal::None, UpperCase(label)};
}

std::string RefusalReason(const Conversion& conversion, std::string_view text) {
  using Refusal = LabelCheck::Refusal;
  const std::string_view label = TrimView(text);
  switch (CheckLabel(conversion, text).refusal) {
    case Refusal::None:
      return {};
    case Refusal::Empty:
      return "type a label, such as R1.";
    case Refusal::NoFullStop:
      return "a label ends with a full stop";
    case Refusal::NotALabel: {
      // An empty text was refused as Empty before this case, so front() has a character to read.
      const char first = label.front();
      if (!IsAsciiLetter(first) && first != '#' && first != '+') return "a label begins with a letter, # or +";
      return "a label holds only letters, digits and - # @ / _ $ before its full stop";
    }
    case Refusal::Taken:
      break;
  }
  const std::string upper = UpperCase(label);
  const StringWrapper* defined = conversion.existingLabels.ObjectOf(label);
  // A label may have no line number stored with it, or an empty one; the grid is then searched for
  // its statement row, and failing that the message names no line.
  if (defined && !defined->GetPiece(0).empty())
    return upper + " is already the label at line " + defined->GetPiece(0);
  const int statement = FindStatementRow(conversion.refGrid, label);
  if (statement >= 0) return upper + " is already the label at line " + StatementNumber(conversion, statement);
  return upper + " is already a label";
}

std::string LabelToApply(const Conversion& conversion, const std::string& text) {
  LabelCheck check = CheckLabel(conversion, text);
  return check.Acceptable() ? check.label : text;
}

}  // namespace korvante
