// The whole conversion of one source by convert --split -t --label, and the same
// commands run step by step with the invariants checked after each stage. Input:
// template lines, "--", label requests ("KEY=LABEL", one a line), "--", the source.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "analysis/label_names.h"
#include "analysis/source_loading.h"
#include "cli/convert_file.h"
#include "conversion/apply.h"
#include "conversion/label_check.h"
#include "conversion/split.h"
#include "conversion/statement_rows.h"
#include "conversion/template_run.h"
#include "fuzz/fuzz_support.h"
#include "model/string_list.h"
#include "model/text.h"

using namespace korvante;

namespace {

std::vector<std::string> Lines(const RichText& text) {
  std::vector<std::string> lines;
  for (int i = 0; i < text.LineCount(); ++i) lines.emplace_back(text.Line(i));
  return lines;
}

// Where a grid row stands: its line and its column on that line.
struct Place {
  int line;
  int column;
};

std::vector<Place> Places(const StringGrid& grid) {
  std::vector<Place> places;
  for (int r = 0; r < grid.RowCount(); ++r)
    places.push_back({grid.Row(r).line, static_cast<int>(r == 0 ? 0 : grid.Column(r))});
  return places;
}

int StatementRowCount(const StringGrid& grid) {
  int count = 0;
  for (int r = 1; r < grid.RowCount(); ++r) count += IsStatementRow(grid, r);
  return count;
}

// The --label options of the input's request lines ("KEY=LABEL").
std::vector<cli::LabelRequest> LabelRequests(std::string_view lines) {
  std::vector<cli::LabelRequest> requests;
  for (const std::string& line : SplitLines(lines))
    if (auto equals = line.find('='); equals != std::string::npos)
      requests.push_back({line.substr(0, equals), line.substr(equals + 1)});
  return requests;
}

// Each --label as convert applies it: the label check, then the label as checked. False
// when one names no statement, gives no acceptable label or is refused, which ends the
// conversion.
bool ApplyLabelRequests(Conversion& conversion, const std::vector<cli::LabelRequest>& requests) {
  for (const cli::LabelRequest& request : requests) {
    int row = FindStatementRow(conversion.refGrid, request.key);
    if (row < 0) return false;
    LabelCheck check = CheckLabel(conversion, request.label);
    if (!check.Acceptable()) return false;
    if (ApplyLabel(conversion, row, check.label).status != ApplyOutcome::Status::Applied) return false;
  }
  return true;
}

struct Site {
  int column;
  int length;
};

// The line with the sites taken out, the last first so that columns stay true.
std::string WithoutSites(std::string line, std::vector<Site> sites) {
  std::sort(sites.begin(), sites.end(), [](Site a, Site b) { return a.column > b.column; });
  int limit = static_cast<int>(line.size());
  for (Site site : sites) {
    FUZZ_CHECK(site.column >= 0 && site.column + site.length <= limit, "sites lie inside their line, apart");
    line.erase(static_cast<std::size_t>(site.column), static_cast<std::size_t>(site.length));
    limit = site.column;
  }
  return line;
}

std::string WithoutBlanks(std::string text) {
  std::erase_if(text, [](char c) { return IsTrimmed(c); });
  return text;
}

// Labelling changes a line only where a label went in front of its statement and where a
// reference's digits became the label; blanks around a comment may go to win room.
void CheckLabelling(const std::vector<std::string>& loaded, const std::vector<Place>& loadedRows,
                    const Conversion& ws) {
  const StringGrid& grid = ws.refGrid;
  FUZZ_CHECK(ws.sourceText.LineCount() == static_cast<int>(loaded.size()), "labelling keeps every line");
  FUZZ_CHECK(grid.RowCount() == static_cast<int>(loadedRows.size()), "labelling keeps every grid row");
  std::vector<std::vector<Site>> before(loaded.size()), after(loaded.size());
  for (int s = 1; s < grid.RowCount(); ++s) {
    if (!IsStatementRow(grid, s) || IsNumberedLabel(grid.Row(s).label)) continue;
    const std::string& label = grid.Row(s).label;
    FUZZ_CHECK(IsValidLabel(label), "every label written obeys the label rule");
    const Place statement{grid.Row(s).line, static_cast<int>(grid.Column(s))};
    const std::string_view line = ws.sourceText.Line(statement.line);
    FUZZ_CHECK(line.compare(statement.column, label.size(), label) == 0, "a statement row points at its label");
    bool blank = statement.column + label.size() < line.size() && line[statement.column + label.size()] == ' ';
    after[statement.line].push_back({statement.column, static_cast<int>(label.size()) + blank});
    for (int r = s + 1; r < GroupEnd(grid, s); ++r) {
      const Place reference{grid.Row(r).line, static_cast<int>(grid.Column(r))};
      FUZZ_CHECK(ws.sourceText.Line(reference.line).compare(reference.column, label.size(), label) == 0,
                 "a reference row points at its label");
      after[reference.line].push_back({reference.column, static_cast<int>(label.size())});
      before[loadedRows[r].line].push_back({loadedRows[r].column, 4});
    }
  }
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    std::string was = WithoutSites(loaded[i], before[i]);
    std::string is = WithoutSites(std::string(ws.sourceText.Line(static_cast<int>(i))), after[i]);
    if (loaded[i].find("/*") != std::string::npos) {
      was = WithoutBlanks(was);
      is = WithoutBlanks(is);
    }
    FUZZ_CHECK(was == is, "bytes outside reference sites and label insertions stay unchanged");
  }
}

int LeadingDigits(const std::string& line) {
  auto end = std::find_if(line.begin(), line.end(), [](char c) { return !IsDigit(c); });
  return static_cast<int>(end - line.begin());
}

// The statement text of every line after its number field, joined, without the blanks
// and the column-6 asterisk a split puts in front of a statement.
std::string Statements(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line.substr(std::min<std::size_t>(4, line.size()));
  std::erase_if(joined, [](char c) { return c == ' ' || c == '*'; });
  return joined;
}

// A split adds one line per statement it takes out of the grid, keeps every statement's
// text, and numbers no line beyond four digits.
void CheckSplit(const std::vector<std::string>& labelled, int statementsBefore, const Conversion& ws) {
  std::vector<std::string> lines = Lines(ws.sourceText);
  int splits = statementsBefore - StatementRowCount(ws.refGrid);
  FUZZ_CHECK(lines.size() == labelled.size() + static_cast<std::size_t>(splits),
             "a split adds one line per statement, loses none and repeats none");
  auto fiveDigits = [](const std::vector<std::string>& text) {
    return std::count_if(text.begin(), text.end(), [](const std::string& l) { return LeadingDigits(l) > 4; });
  };
  // Renumbering writes a line's first four characters, wherever the number the line was
  // kept for stands: after leading blanks, the old number's digits stay behind the new
  // one, so such sources are left out of this check.
  const bool numbersInFront = std::all_of(labelled.begin(), labelled.end(),
                                          [](const std::string& l) { return LeadingDigits(l) >= 4; });
  if (numbersInFront) FUZZ_CHECK(fiveDigits(lines) <= fiveDigits(labelled), "no line number above 9999");
  FUZZ_CHECK(Statements(lines) == Statements(labelled), "a split keeps the text of every statement");
}

std::size_t Occurrences(const std::string& text, std::string_view label) {
  std::size_t count = 0;
  for (auto at = text.find(label); at != std::string::npos; at = text.find(label, at + 1)) ++count;
  return count;
}

struct Run {
  Conversion ws;
  bool shown = false;
  bool templatesAccepted = false;
};

void Load(Run& run, std::string_view bytes, std::string_view templates) {
  run.shown = LoadSource(run.ws, bytes) == LoadOutcome::Shown;
  run.ws.templateLines = SplitLines(templates);
  run.templatesAccepted = LoadTemplates(run.ws);
}

void SplitAllWhenLabelled(Run& run) {
  if (HasStatementRow(run.ws.refGrid) && AllLabelled(run.ws.refGrid)) SplitAll(run.ws);
}

// A folder of this process for the files convert reads, in memory where there is one.
const std::string& Folder() {
  static const fuzz::ScratchFolder folder(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp",
                                          "korvante-convert-fuzz");
  return folder.path();
}

std::string WriteInput(const std::string& name, std::string_view bytes) {
  std::string path = Folder() + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// What convert --split -t --label writes for the source.
cli::FileOutcome ConvertAsTheCommandLineDoes(std::string_view source, std::string_view templates,
                                             const std::vector<cli::LabelRequest>& requests) {
  cli::ConvertOptions options;
  options.templateFile = WriteInput("templates.txt", templates);
  options.labels = requests;
  options.split = true;
  cli::FileReporter reporter("SOURCE", [](const std::string&) {});
  // A template file that cannot be used stops the run before any source is read.
  const cli::TemplateSource templateSource = cli::ReadTemplateSource(options.templateFile);
  if (!templateSource.error.empty()) return {};
  const cli::InputFile input{WriteInput("source.txt", source), "source.txt", {}, false};
  return cli::ConvertFile(input, options, templateSource, kDefaultThreshold, reporter);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto sections = fuzz::Sections(input, 3);
  const auto requests = LabelRequests(sections[1]);
  const cli::FileOutcome converted = ConvertAsTheCommandLineDoes(sections[2], sections[0], requests);
  const bool convertedAFile = converted.status == cli::FileOutcome::Status::Converted ||
                              converted.status == cli::FileOutcome::Status::Unchanged;

  Run first;
  Load(first, sections[2], sections[0]);
  if (!first.shown || !first.templatesAccepted) {
    FUZZ_CHECK(!convertedAFile, "convert refuses what the window cannot load or check");
    return 0;
  }
  Conversion& ws = first.ws;
  const std::vector<std::string> loaded = Lines(ws.sourceText);
  const std::vector<Place> loadedRows = Places(ws.refGrid);
  std::set<std::string, CaseInsensitiveLess> knownLabels;
  for (const auto& entry : ws.existingLabels.InOrder()) knownLabels.emplace(entry.text);

  if (!ApplyLabelRequests(ws, requests)) {
    FUZZ_CHECK(!convertedAFile, "convert gives up on a file whose --label cannot be applied");
    return 0;
  }
  RunTemplates(ws);
  CheckLabelling(loaded, loadedRows, ws);

  const std::vector<std::string> labelled = Lines(ws.sourceText);
  const int statements = StatementRowCount(ws.refGrid);
  SplitAllWhenLabelled(first);
  CheckSplit(labelled, statements, ws);

  const std::string output = ws.sourceText.Text();
  FUZZ_CHECK(convertedAFile && converted.text == output, "convert writes what the commands make of the source");

  // A second conversion of the output keeps every label the first one wrote.
  Run second;
  Load(second, output, sections[0]);
  FUZZ_CHECK(second.shown, "the output is a numbered source again");
  const bool nothingToDo = !HasStatementRow(second.ws.refGrid);
  RunTemplates(second.ws);
  SplitAllWhenLabelled(second);
  const std::string again = second.ws.sourceText.Text();
  if (nothingToDo) FUZZ_CHECK(again == output, "a conversion without references changes nothing");
  for (const auto& entry : ws.existingLabels.InOrder())
    if (!knownLabels.count(entry.text))
      FUZZ_CHECK(Occurrences(again, entry.text) >= Occurrences(output, entry.text),
                 "a second conversion keeps every label the first one wrote");
  return 0;
}
