// The template file's parser and check, and label generation from what it accepts.
// Input: template lines, "--", then statement lines to generate labels for.
#include <string>

#include "analysis/label_names.h"
#include "fuzz/fuzz_support.h"
#include "model/string_list.h"
#include "templates/label_generation.h"
#include "templates/template_grammar.h"

using namespace korvante;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto sections = fuzz::Sections(input, 2);

  TemplateList table;
  TemplateCheck check = CheckTemplateList(SplitLines(sections[0]), table);
  if (!check.checked) {
    FUZZ_CHECK(table.Empty(), "a faulty template list leaves no templates");
    return 0;
  }

  // The check tried every template with letters for its value: any such value and any
  // sequence number must give a valid label.
  for (int t = 0; t < table.Count(); ++t) {
    const StringWrapper& templ = *table.ObjectAt(t);
    for (std::string_view value : {"A", "ZZZZZZZZZ", "Q"})
      for (int number : {1, 9, 10, 999})
        FUZZ_CHECK(IsValidLabel(BuildLabel(templ, value, number)), "an accepted template builds a valid label");
  }

  // Generating over and over never gives a label already taken nor one the label rule
  // refuses, with or without the numbering hint of a template run.
  for (bool hinted : {false, true}) {
    LabelList labels;
    NumberingHint hint;
    for (int round = 0; round < 3; ++round)
      for (const std::string& line : SplitLines(sections[1])) {
        std::string label = GenerateLabel(table, labels, line, hinted ? &hint : nullptr);
        if (label.empty()) continue;
        FUZZ_CHECK(IsValidLabel(label), "every generated label obeys the label rule");
        FUZZ_CHECK(!labels.Contains(label), "label generation never repeats a label");
        labels.Add(label);
      }
  }
  return 0;
}
