// Label templates as text: the grammar of a template line, the fill of TemplateTable
// from a list of lines, the check of a template list, and the one-line text form.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/conversion.h"
#include "model/string_wrapper.h"

namespace korvante {

// The fault messages of a template line, indexed by result code 0 to 13.
extern const std::array<std::string, 14> TemplateMessages;

// Parses one template line, already upper-cased and trimmed, into keyword and the
// wrapper's pieces: literals as typed, "*S" + digit for <SEQd>, "*V" + digit for <Vd>.
// Returns -1 when the template is accepted, else the code of the first fault. keyword
// is set as soon as the brackets after LABEL have been read, even when a later step fails.
int ParseTemplateLine(const std::string& line, std::string& keyword, StringWrapper& wrapper);

struct TemplateFillResult {
  int code = -1;
  int lineNumber = 0;  // 1-based: the line examined last
};

// Appends the template of every non-blank line to table, in order. Blank lines are
// skipped but counted. The first faulty line stops the fill and empties table.
TemplateFillResult FillTemplateTable(const std::vector<std::string>& lines, TemplateList& table);

struct TemplateCheck {
  bool checked = false;
  int code = -1;
  int lineNumber = 0;
  std::string message;  // "<message> in line <n>" when not checked
};

// Rebuilds table from lines; after a fault table is left empty.
TemplateCheck CheckTemplateList(const std::vector<std::string>& lines, TemplateList& table);

// LABEL(keyword)= with the pieces and a closing full stop: LABEL(FIND)=F<Seq3>.
std::string TemplateText(const std::string& keyword, const StringWrapper& wrapper);

}  // namespace korvante
