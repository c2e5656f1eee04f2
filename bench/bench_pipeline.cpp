// The whole conversion of one source: load, templates over every statement, Split All,
// the text that Save writes; and each of those stages on its own.
#include <benchmark/benchmark.h>

#include <memory>

#include "analysis/source_loading.h"
#include "bench/generated_source.h"
#include "bench/null_dialogs.h"
#include "conversion/split.h"
#include "conversion/template_run.h"
#include "model/string_list.h"

namespace korvante::bench {
namespace {

// A workspace with the bench templates filed.
std::unique_ptr<Workspace> WithTemplates() {
  static const auto templates = SplitLines(BenchTemplates());
  auto ws = std::make_unique<Workspace>();
  ws->templateLines = templates;
  LoadTemplates(*ws);
  return ws;
}

void BM_Pipeline(benchmark::State& state) {
  const std::string source = GeneratedSource(static_cast<int>(state.range(0)));
  NullDialogs dialogs;
  for (auto _ : state) {
    auto ws = WithTemplates();
    LoadSourceBytes(*ws, dialogs, source);
    TemplatesApplyClick(*ws, dialogs);
    ActionSplitAllClick(*ws, dialogs);
    std::string saved = ws->sourceText.Text();
    benchmark::DoNotOptimize(saved);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_Pipeline)->Arg(1000)->Arg(2500)->Arg(5000)->Arg(9999)->Unit(benchmark::kMillisecond);

enum Stage { kLoad, kTemplateRun, kSplitAll, kSaveText };

// One stage of the pipeline, the stages before it run untimed.
void BM_PipelineStage(benchmark::State& state) {
  const auto stage = static_cast<Stage>(state.range(0));
  const std::string source = GeneratedSource(9999);
  NullDialogs dialogs;
  for (auto _ : state) {
    state.PauseTiming();
    auto ws = WithTemplates();
    if (stage > kLoad) LoadSourceBytes(*ws, dialogs, source);
    if (stage > kTemplateRun) TemplatesApplyClick(*ws, dialogs);
    if (stage > kSplitAll) ActionSplitAllClick(*ws, dialogs);
    state.ResumeTiming();
    switch (stage) {
      case kLoad: LoadSourceBytes(*ws, dialogs, source); break;
      case kTemplateRun: TemplatesApplyClick(*ws, dialogs); break;
      case kSplitAll: ActionSplitAllClick(*ws, dialogs); break;
      case kSaveText: benchmark::DoNotOptimize(ws->sourceText.Text()); break;
    }
    state.PauseTiming();
    ws.reset();  // freeing is not part of the stage
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PipelineStage)
    ->ArgName("stage")
    ->Arg(kLoad)
    ->Arg(kTemplateRun)
    ->Arg(kSplitAll)
    ->Arg(kSaveText)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvante::bench
