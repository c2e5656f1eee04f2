// Split All over a large source whose every referenced statement is labelled: one
// statement every five lines, so 8000 lines end as 9600. For contrast, the same
// statements split with one Split after another, each renumbering the rest of the text.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "analysis/source_loading.h"
#include "bench/generated_source.h"
#include "conversion/apply.h"
#include "conversion/split.h"
#include "conversion/statement_rows.h"

namespace korvante::bench {
namespace {

// A loaded source with every statement row labelled R1., R2., ...
std::unique_ptr<Conversion> LabelledSource(const std::string& source) {
  auto conversion = std::make_unique<Conversion>();
  LoadSource(*conversion, source);
  int next = 1;
  for (int r = 1; r < conversion->refGrid.RowCount(); ++r) {
    if (!IsStatementRow(conversion->refGrid, r)) continue;
    ApplyLabel(*conversion, r, "R" + std::to_string(next++) + ".");
  }
  return conversion;
}

int LowestStatementRow(const StringGrid& grid) {
  for (int r = grid.RowCount() - 1; r >= 1; --r)
    if (IsStatementRow(grid, r)) return r;
  return -1;
}

void BM_SplitAll(benchmark::State& state) {
  const std::string source = GeneratedSource(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto conversion = LabelledSource(source);
    state.ResumeTiming();
    SplitAll(*conversion);
    benchmark::DoNotOptimize(conversion->sourceText.LineCount());
  }
}
BENCHMARK(BM_SplitAll)->Arg(1000)->Arg(2500)->Arg(5000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_SplitOneAfterAnother(benchmark::State& state) {
  const std::string source = GeneratedSource(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto conversion = LabelledSource(source);
    state.ResumeTiming();
    for (int row = LowestStatementRow(conversion->refGrid); row >= 1; row = LowestStatementRow(conversion->refGrid)) {
      SplitStatement(*conversion, row);
    }
    benchmark::DoNotOptimize(conversion->sourceText.LineCount());
  }
}
BENCHMARK(BM_SplitOneAfterAnother)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvante::bench
