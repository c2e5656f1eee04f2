// The whole conversion of one source: load, templates over every statement, Split All,
// the text that Save writes; and each of those stages on its own.
#include <benchmark/benchmark.h>

#include <memory>

#include "analysis/source_loading.h"
#include "bench/generated_source.h"
#include "conversion/split.h"
#include "conversion/template_run.h"
#include "model/string_list.h"

namespace korvante::bench {
namespace {

// A conversion with the bench templates filed.
std::unique_ptr<Conversion> WithTemplates() {
  static const auto templates = SplitLines(BenchTemplates());
  auto conversion = std::make_unique<Conversion>();
  conversion->templateLines = templates;
  LoadTemplates(*conversion);
  return conversion;
}

void BM_Pipeline(benchmark::State& state) {
  const std::string source = GeneratedSource(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto conversion = WithTemplates();
    LoadSource(*conversion, source);
    RunTemplates(*conversion);
    SplitAll(*conversion);
    std::string saved = conversion->sourceText.Text();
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
  for (auto _ : state) {
    state.PauseTiming();
    auto conversion = WithTemplates();
    if (stage > kLoad) LoadSource(*conversion, source);
    if (stage > kTemplateRun) RunTemplates(*conversion);
    if (stage > kSplitAll) SplitAll(*conversion);
    state.ResumeTiming();
    switch (stage) {
      case kLoad: LoadSource(*conversion, source); break;
      case kTemplateRun: RunTemplates(*conversion); break;
      case kSplitAll: SplitAll(*conversion); break;
      case kSaveText: benchmark::DoNotOptimize(conversion->sourceText.Text()); break;
    }
    state.PauseTiming();
    conversion.reset();  // freeing is not part of the stage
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
