// RichText on the largest sources: loading 9999 lines, and thousands of edits scattered
// over the text, each found through the position look-ups the conversion uses.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model/rich_text.h"

namespace korvante {
namespace {

constexpr int kLines = 9999;
constexpr int kEdits = 4000;

std::vector<std::string> NumberedLines(int count) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  char line[96];
  for (int i = 1; i <= count; ++i) {
    std::snprintf(line, sizeof line, "%04d   READ EMPLOYEES WITH NAME = 'SMITH' (%04d) /* %d", i,
                  (i * 37) % count + 1, i);
    lines.emplace_back(line);
  }
  return lines;
}

void BM_RichTextLoad(benchmark::State& state) {
  const auto lines = NumberedLines(kLines);
  RichText text;
  for (auto _ : state) {
    text.SetLines(lines);
    benchmark::DoNotOptimize(text.Length());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_RichTextLoad)->Unit(benchmark::kMillisecond);

// Each edit looks its line up from a position, as a row's position is, then replaces
// the four digits of a reference inside that line by a label and colours it.
void BM_RichTextScatteredEdits(benchmark::State& state) {
  const auto lines = NumberedLines(kLines);
  RichText text;
  for (auto _ : state) {
    state.PauseTiming();
    text.SetLines(lines);
    state.ResumeTiming();
    for (int k = 0; k < kEdits; ++k) {
      int line = (k * 7919) % kLines;
      int reference = text.LineStart(line) + static_cast<int>(text.Line(line).find('(')) + 1;
      if (text.LineOfPosition(reference) != line) state.SkipWithError("wrong line");
      text.Replace(reference, 4, "LABEL-12.");
      text.SetColour(reference, 9, Colour::Red);
    }
    benchmark::DoNotOptimize(text.Length());
  }
  state.SetItemsProcessed(state.iterations() * kEdits);
}
BENCHMARK(BM_RichTextScatteredEdits)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvante
