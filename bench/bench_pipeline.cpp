// The whole conversion of one source: load, templates over every statement, the text
// that Save writes.
#include <benchmark/benchmark.h>

#include "analysis/source_loading.h"
#include "bench/generated_source.h"
#include "bench/null_dialogs.h"
#include "conversion/template_run.h"
#include "platform/string_list.h"

namespace korvante::bench {
namespace {

void BM_LoadTemplatesSave(benchmark::State& state) {
  const std::string source = GeneratedSource(static_cast<int>(state.range(0)));
  const auto templates = SplitLines(BenchTemplates());
  NullDialogs dialogs;
  for (auto _ : state) {
    Workspace ws;
    ws.templateLines = templates;
    LoadTemplates(ws);
    LoadSourceBytes(ws, dialogs, source);
    TemplatesApplyClick(ws, dialogs);
    std::string saved = ws.sourceText.Text();
    benchmark::DoNotOptimize(saved);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_LoadTemplatesSave)->Arg(1000)->Arg(2500)->Arg(5000)->Arg(9999)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvante::bench
