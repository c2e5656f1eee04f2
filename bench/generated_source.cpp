/*
 * Builds benchmark input in memory, the same text for the same line count: a five-line cycle of a
 * statement, references back to it and a comment line, plus a label template for each statement
 * kind.
 */
#include "bench/generated_source.h"

#include "model/text.h"

namespace korvante::bench {

std::string GeneratedSource(int lineCount) {
  static const char* kStatements[] = {"FIND EMPLOYEES WITH NAME = 'SMITH'", "READ CARS BY MAKE",
                                      "REPEAT", "HISTOGRAM EMPLOYEES FOR CITY"};
  std::string text;
  std::string statement;
  for (int i = 1; i <= lineCount; ++i) {
    std::string number = FourDigits(i);
    switch (i % 5) {
      case 0:
        statement = number;
        text += number + "   " + kStatements[(i / 5) % 4];
        break;
      case 1:
        text += number + "     DISPLAY NAME CITY (" + (statement.empty() ? "0001" : statement) + ")";
        break;
      case 2:
        text += number + "     ESCAPE BOTTOM (" + (statement.empty() ? "0001" : statement) + ")";
        break;
      case 3:
        text += number + "     AT END OF DATA (" + (statement.empty() ? "0001" : statement) + ") /* end */";
        break;
      default:
        text += number + "* A COMMENT LINE";
    }
    text += "\r\n";
  }
  return text;
}

const char* BenchTemplates() {
  return "LABEL(FIND)=F<SEQ4>.\r\nLABEL(READ)=R<V3><SEQ3>.\r\nLABEL(REPEAT)=L<SEQ4>.\r\n"
         "LABEL(HISTOGRAM)=H<SEQ4>.\r\n";
}

}  // namespace korvante::bench
