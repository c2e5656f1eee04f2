// Split All over a large source whose every referenced statement is labelled: one
// statement every five lines, so 8000 lines end as 9600. For contrast, the same
// statements split with one Split after another, each renumbering the rest of the text.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "analysis/source_loading.h"
#include "bench/generated_source.h"
#include "bench/null_dialogs.h"
#include "conversion/apply.h"
#include "conversion/split.h"
#include "conversion/statement_rows.h"

namespace korvante::bench {
namespace {

// A loaded source with every statement row labelled R1., R2., ...
std::unique_ptr<Workspace> LabelledSource(const std::string& source, NullDialogs& dialogs) {
  auto ws = std::make_unique<Workspace>();
  LoadSourceBytes(*ws, dialogs, source);
  int next = 1;
  for (int r = 1; r < ws->refGrid.RowCount(); ++r) {
    if (!IsStatementRow(ws->refGrid, r)) continue;
    ws->activeStatementRow = r;
    ws->controls.labelEdit.caption = "R" + std::to_string(next++) + ".";
    ApplyButtonClick(*ws, dialogs, Sender::None);
  }
  return ws;
}

int LowestStatementRow(const StringGrid& grid) {
  for (int r = grid.RowCount() - 1; r >= 1; --r)
    if (IsStatementRow(grid, r)) return r;
  return -1;
}

void BM_SplitAll(benchmark::State& state) {
  const std::string source = GeneratedSource(static_cast<int>(state.range(0)));
  NullDialogs dialogs;
  for (auto _ : state) {
    state.PauseTiming();
    auto ws = LabelledSource(source, dialogs);
    state.ResumeTiming();
    ActionSplitAllClick(*ws, dialogs);
    benchmark::DoNotOptimize(ws->sourceText.LineCount());
  }
}
BENCHMARK(BM_SplitAll)->Arg(1000)->Arg(2500)->Arg(5000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_SplitOneAfterAnother(benchmark::State& state) {
  const std::string source = GeneratedSource(static_cast<int>(state.range(0)));
  NullDialogs dialogs;
  for (auto _ : state) {
    state.PauseTiming();
    auto ws = LabelledSource(source, dialogs);
    state.ResumeTiming();
    for (int row = LowestStatementRow(ws->refGrid); row >= 1; row = LowestStatementRow(ws->refGrid)) {
      ws->activeStatementRow = row;
      PopupSplitClick(*ws, dialogs);
    }
    benchmark::DoNotOptimize(ws->sourceText.LineCount());
  }
}
BENCHMARK(BM_SplitOneAfterAnother)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvante::bench
