// Template lines: parsing with its result codes, filling TemplateTable, the text form.
#include "templates/template_grammar.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "analysis/label_names.h"
#include "model/text.h"

namespace korvante {

// CheckTemplateList indexes this array with a Code, so both must keep the same order: code 3 gives
// "RHS not ended by '.'".
const std::array<std::string, 14> TemplateMessages = {
    "No '=' symbol",
    "Entry does not start with 'LABEL(",
    "No ')' before '='",
    "RHS not ended by '.'",
    "RHS contains no correct component inside '< >'",
    "Incorrect format for 1st component inside '< >'",
    "More than one '<SEQx>' component",
    "'SEQ' is not followed by a nonzero digit",
    "More than one '<Vx>' component",
    "'V' is not followed by a nonzero digit",
    "Incorrect format for 2nd component inside '< >'",
    "There is no '<SEQ>' component",
    "Program logic error with component",
    "Template will not generate a valid label",
};

namespace {

enum Code : int {
  // Lies outside the indices of TemplateMessages, so it must be told apart before a message is
  // looked up.
  kAccepted = -1,
  kNoEquals = 0,
  kNoLabelStart = 1,
  kNoCloseBracket = 2,
  kNoFullStop = 3,
  kNoComponent = 4,
  kBadFirstComponent = 5,
  kTwoSequences = 6,
  kBadSequenceDigit = 7,
  kTwoValues = 8,
  kBadValueDigit = 9,
  kBadSecondComponent = 10,
  kNoSequence = 11,
  kUnknownComponent = 12,
  kNoValidLabel = 13,
};

constexpr auto npos = std::string_view::npos;

bool IsNonzeroDigit(char c) { return c >= '1' && c <= '9'; }

// The ">" closing the component that text begins with; npos when there is none or
// fewer than two characters stand before it.
std::size_t ComponentEnd(std::string_view text) {
  // npos is the largest value and passes through the comparison unchanged. "V>" has its bracket at
  // 1 and is refused, "V2>" at 2 is taken.
  std::size_t end = text.find('>');
  return end < 2 ? npos : end;
}

// Lives through both passes of ParseTemplateLine's loop, so that a second component of the same
// kind is noticed.
struct ComponentsTaken {
  bool sequence = false;
  bool value = false;
};

// Files the component text (at least two characters) as a piece, or returns its fault.
int TakeComponent(std::string_view text, int formatCode, ComponentsTaken& taken,
                  StringWrapper& wrapper) {
  // Only capitals match, which is why FillTemplateTable raises the line to upper case first. The
  // length is tested before the digit: "SEQ" gives formatCode, "SEQ0" gives kBadSequenceDigit.
  if (text[0] == 'S') {
    if (text.size() != 4 || !text.starts_with("SEQ")) return formatCode;
    if (taken.sequence) return kTwoSequences;
    if (!IsNonzeroDigit(text[3])) return kBadSequenceDigit;
    // "SEQ3" becomes "*S3": BuildLabel reads the kind from the second character and the width from
    // the third.
    wrapper.AddPiece(std::string("*S") + text[3]);
    taken.sequence = true;
    return kAccepted;
  }
  if (text[0] == 'V') {
    if (text.size() != 2) return formatCode;
    if (taken.value) return kTwoValues;
    if (!IsNonzeroDigit(text[1])) return kBadValueDigit;
    wrapper.AddPiece(std::string("*V") + text[1]);
    taken.value = true;
    return kAccepted;
  }
  return formatCode;
}

// Tries the pieces as a label: the sequence as "1" then "2"s to its width, the value as
// "X"s. Any piece beginning with "*" counts as a component here, literal or not.
int TrialLabelCode(const StringWrapper& wrapper) {
  // The pieces "A", "*S3" and "*V2" give "A122XX.", a label of full width to hold against the
  // label rule.
  std::string label;
  for (int i = 0; i < wrapper.pieceCount; ++i) {
    const std::string& piece = wrapper.GetPiece(i);
    if (!piece.starts_with('*')) {
      label += piece;
      continue;
    }
    // BuildLabel also takes any piece with a leading asterisk for a component, so a literal such
    // as "*AB" would not come out as written and is refused.
    if (piece.size() < 3 || !IsDigit(piece[2])) return kNoValidLabel;
    int width = piece[2] - '0';
    if (piece[1] == 'S') {
      label += '1';
      // A literal "*S0" has width 0; without the lower bound, -1 would turn into a huge count.
      label.append(static_cast<std::size_t>(std::max(width - 1, 0)), '2');
    } else if (piece[1] == 'V') {
      label.append(static_cast<std::size_t>(width), 'X');
    } else {
      return kUnknownComponent;
    }
  }
  label += '.';
  return IsValidLabel(label) ? kAccepted : kNoValidLabel;
}

// A piece in the template's own notation.
std::string PieceText(const std::string& piece) {
  // The exact length keeps a longer literal such as "*S3AB" as it stands, while "*S3" becomes
  // "<Seq3>".
  if (piece.size() == 3 && piece[0] == '*' && IsDigit(piece[2])) {
    if (piece[1] == 'S') return "<Seq" + piece.substr(2) + ">";
    if (piece[1] == 'V') return "<V" + piece.substr(2) + ">";
  }
  return piece;
}

}  // namespace

// Returns a Code and expects a line in upper case. "LABEL(GO TO)=A<SEQ3><V2>." gives the keyword
// "GO TO" and the pieces "A", "*S3", "*V2". On a fault keyword and wrapper may be partly filled,
// so the caller must drop them.
int ParseTemplateLine(const std::string& line, std::string& keyword, StringWrapper& wrapper) {
  std::string_view text = line;
  std::size_t equals = text.find('=');
  if (equals == npos) return kNoEquals;
  std::string_view left = TrimView(text.substr(0, equals));
  std::string_view right = TrimView(text.substr(equals + 1));

  constexpr std::string_view kLabelStart = "LABEL(";
  if (!left.starts_with(kLabelStart)) return kNoLabelStart;
  left.remove_prefix(kLabelStart.size());
  // The first bracket ends the keyword; text between it and the equals sign is ignored.
  std::size_t close = left.find(')');
  if (close == npos) return kNoCloseBracket;
  keyword = Trim(left.substr(0, close));

  std::size_t stop = right.find('.');
  if (stop == npos) return kNoFullStop;
  // Whatever follows the first full stop is dropped, and so is the stop itself, since BuildLabel
  // and TemplateText each add their own.
  right = TrimView(right.substr(0, stop));
  std::size_t open = right.find('<');
  if (open == npos) return kNoComponent;
  if (open > 0) wrapper.AddPiece(std::string(right.substr(0, open)));
  std::string_view rest = right.substr(open + 1);
  std::size_t end = ComponentEnd(rest);
  if (end == npos) return kNoComponent;

  // Two components at most; a third one's text stays in rest as trailing literal.
  ComponentsTaken taken;
  // The pass decides which format fault is reported, so the message names the first or the second
  // component.
  for (int formatCode : {kBadFirstComponent, kBadSecondComponent}) {
    int code = TakeComponent(rest.substr(0, end), formatCode, taken, wrapper);
    if (code != kAccepted) return code;
    rest.remove_prefix(end + 1);
    open = rest.find('<');
    // No further component: rest now holds the trailing literal, which is filed after the loop.
    if (open == npos) break;
    if (open > 0) wrapper.AddPiece(std::string(rest.substr(0, open)));
    rest.remove_prefix(open + 1);
    end = ComponentEnd(rest);
    if (end == npos) return kBadSecondComponent;
  }
  // GenerateLabel counts up until a label is new. Without a sequence component every number would
  // give the same label, and that search would not end once the label exists.
  if (!taken.sequence) return kNoSequence;
  if (!rest.empty()) wrapper.AddPiece(std::string(rest));
  return TrialLabelCode(wrapper);
}

TemplateFillResult FillTemplateTable(const std::vector<std::string>& lines, TemplateList& table) {
  TemplateFillResult result;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Set before blank lines are skipped, so they count too and the number fits the text the user
    // sees.
    result.lineNumber = static_cast<int>(i + 1);
    std::string line = Trim(UpperCase(lines[i]));
    if (line.empty()) continue;
    auto wrapper = std::make_unique<StringWrapper>();
    std::string keyword;
    result.code = ParseTemplateLine(line, keyword, *wrapper);
    if (result.code != kAccepted) {
      // The lines before the faulty one are already in the table; emptying it leaves either the
      // whole list or nothing.
      table.Clear();
      return result;
    }
    // The table takes over the wrapper only once its line is accepted; a faulty line's wrapper is
    // destroyed here.
    table.Add(std::move(keyword), std::move(wrapper));
  }
  return result;
}

TemplateCheck CheckTemplateList(const std::vector<std::string>& lines, TemplateList& table) {
  // FillTemplateTable adds to what is there, so a repeated check would otherwise enter the
  // templates twice.
  table.Clear();
  TemplateFillResult fill = FillTemplateTable(lines, table);  // empties table on a fault
  TemplateCheck check{fill.code == kAccepted, fill.code, fill.lineNumber, {}};
  if (!check.checked)
    check.message = TemplateMessages[fill.code] + " in line " + std::to_string(fill.lineNumber);
  return check;
}

// Writes a line that ParseTemplateLine can read back once it is in upper case: "GO TO" with "A",
// "*S3", "*V2" gives "LABEL(GO TO)=A<Seq3><V2>.".
std::string TemplateText(const std::string& keyword, const StringWrapper& wrapper) {
  std::string text = "LABEL(" + keyword + ")=";
  for (int i = 0; i < wrapper.pieceCount; ++i) text += PieceText(wrapper.GetPiece(i));
  return text + ".";
}

}  // namespace korvante
