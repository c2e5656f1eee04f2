// Writes the inputs on which the Windows program must give the Linux program's bytes:
// each input of the conversion fuzz corpus split into its template file, its label
// requests and its source (corpus/NNN/), and generated numbered sources with one
// template file (generated/). Usage: korvante_comparison_inputs CORPUS_DIR OUT_DIR COUNT
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A corpus input is "templates\n--\nKEY=LABEL lines\n--\nsource"; the labels go one a
// line into labels.txt, for the script to pass as --label.
bool SplitCorpusInput(const std::string& input, const fs::path& folder) {
  const std::size_t first = input.find("--\n");
  if (first == std::string::npos) return false;
  const std::size_t second = input.find("--\n", first + 3);
  if (second == std::string::npos) return false;
  // Label requests become arguments: only those of printable ASCII are kept, since the
  // two systems would read other bytes of an argument in different character sets.
  std::string labels;
  std::istringstream requests(input.substr(first + 3, second - first - 3));
  for (std::string line; std::getline(requests, line);)
    if (!line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c > ' ' && c < 127; }))
      labels += line + "\n";
  Write(folder / "t.tpl", input.substr(0, first));
  Write(folder / "labels.txt", labels);
  Write(folder / "source.nat", input.substr(second + 3));
  return true;
}

const char* const kStatements[] = {"FIND EMPLOYEES WITH NAME = 'SMITH'", "READ CARS BY MAKE",
                                   "REPEAT",  "HISTOGRAM VEHICLES FOR MAKE", "GET EMPLOYEES *ISN",
                                   "FIND NUMBER EMPLOYEES", "READ WORK FILE 1 #REC", "STORE EMPLOYEES",
                                   "SORT BY NAME USING KEYS", "CALLNAT 'SUB' #A"};
const char* const kReferrers[] = {"LOOP", "ESCAPE BOTTOM", "DISPLAY *COUNTER", "UPDATE", "DELETE",
                                  "WRITE *ISN", "END-FIND", "ESCAPE TOP", "MOVE *NUMBER TO #N"};

// A numbered source of lineCount lines: statements other lines refer to by number, as
// (0100), (0100/2) or ( 0100), comments, strings holding parentheses, bytes beyond
// ASCII, lines without a number, and long lines; CR LF or LF line ends.
std::string GeneratedSource(std::mt19937& random, int lineCount) {
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::string end = pick(4) == 0 ? "\n" : "\r\n";
  std::vector<int> statements;
  std::string text;
  for (int i = 1; i <= lineCount; ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "%04d", i * 10 % 10000);
    std::string line = std::string(number) + " ";
    const int kind = pick(10);
    if (kind < 3 || statements.empty()) {
      line += kStatements[pick(10)];
      statements.push_back(i * 10 % 10000);
    } else if (kind < 8) {
      line += kReferrers[pick(9)];
      for (int r = 0, refs = 1 + pick(3); r < refs; ++r) {
        char reference[16];
        const int target = statements[static_cast<std::size_t>(pick(static_cast<int>(statements.size())))];
        const char* forms[] = {" (%04d)", " (%04d/2)", " ( %04d)", "(%04d)"};
        std::snprintf(reference, sizeof reference, forms[pick(4)], target);
        line += reference;
      }
      if (pick(5) == 0) line += " /* NOTE (0010) \xe9t\xe9";
      if (pick(8) == 0) line += std::string(40 + pick(60), ' ') + "WRITE 'LONG (0020) LINE'";
    } else if (kind == 8) {
      line += "* COMMENT WITH (" + std::string(number) + ") AND 'QUOTES'";
    } else {
      line += "WRITE 'TEXT (0100)' #A(1:3)";
    }
    text += line + end;
    if (pick(40) == 0) text += (pick(2) ? "   CONTINUED WITHOUT A NUMBER" : "") + end;
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: korvante_comparison_inputs CORPUS_DIR OUT_DIR COUNT\n";
    return 2;
  }
  const fs::path corpus = argv[1], out = argv[2];
  const int count = std::stoi(argv[3]);
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(corpus)) inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  int split = 0;
  for (const auto& input : inputs) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d", split);
    if (SplitCorpusInput(Read(input), out / "corpus" / name)) ++split;
  }
  std::mt19937 random(20240611);  // the same sources on every run
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "LIB%d/PGM%03d.NSP", i % 7, i);
    Write(out / "generated" / name, GeneratedSource(random, 5 + static_cast<int>(random() % 400)));
  }
  Write(out / "generated.tpl",
        "LABEL(FIND)=F<SEQ3>.\r\nLABEL(READ)=R<V3><SEQ2>.\r\nLABEL(REPEAT)=RP<SEQ2>.\r\n"
        "LABEL(HISTOGRAM)=H<SEQ2>.\r\nLABEL(GET)=G<SEQ2>.\r\nLABEL(SORT)=S<SEQ2>.\r\n");
  std::cout << split << " corpus inputs, " << count << " generated sources\n";
  return 0;
}
