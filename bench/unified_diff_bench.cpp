// The unified diff that convert --diff prints, on 9999-line sources: a typical
// conversion (labels and references on a few lines in ten), every line changed at the
// line end only (a source saved with LF, written back with CR LF), and two texts with
// nothing in common.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/generated_source.h"
#include "cli/unified_diff.h"

namespace korvante::bench {
namespace {

constexpr int kLines = 9999;

std::string EveryTenthLineChanged(const std::string& text) {
  std::string changed = text;
  int line = 0;
  for (std::size_t at = 0; at < changed.size(); at = changed.find('\n', at) + 1)
    if (line++ % 10 == 0) changed[at + 5] = '#';
  return changed;
}

std::string WithLf(const std::string& text) {
  std::string lf;
  for (char c : text)
    if (c != '\r') lf += c;
  return lf;
}

void BM_DiffConversion(benchmark::State& state) {
  const std::string before = GeneratedSource(kLines);
  const std::string after = EveryTenthLineChanged(before);
  for (auto _ : state) benchmark::DoNotOptimize(cli::UnifiedDiff("p.nat", before, after));
}
BENCHMARK(BM_DiffConversion)->Unit(benchmark::kMillisecond);

void BM_DiffEveryLineEnd(benchmark::State& state) {
  const std::string after = GeneratedSource(kLines);
  const std::string before = WithLf(after);
  for (auto _ : state) benchmark::DoNotOptimize(cli::UnifiedDiff("p.nat", before, after));
}
BENCHMARK(BM_DiffEveryLineEnd)->Unit(benchmark::kMillisecond);

void BM_DiffNothingInCommon(benchmark::State& state) {
  const std::string before = GeneratedSource(kLines);
  std::string after = before;
  for (std::size_t at = 0; at < after.size(); at = after.find('\n', at) + 1) after[at + 5] = '#';
  for (auto _ : state) benchmark::DoNotOptimize(cli::UnifiedDiff("p.nat", before, after));
}
BENCHMARK(BM_DiffNothingInCommon)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvante::bench
