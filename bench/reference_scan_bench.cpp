// The load of a source with its reference scan and grid, on generated sources of up to
// 9999 lines with thousands of references, and on text full of "(" whose terminator is
// far away.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "analysis/reference_scan.h"
#include "analysis/source_loading.h"

namespace korvante {
namespace {

// A READ on every fifth line, each referenced three times from lines scattered over the
// whole source, with other parentheses in between.
std::string SourceWithReferences(int lineCount) {
  std::mt19937 random(7);
  std::vector<std::string> lines(static_cast<std::size_t>(lineCount));
  char text[96];
  for (int i = 0; i < lineCount; ++i) {
    const char* statement = i % 5 == 0 ? "READ EMPLOYEES BY NAME" : "WRITE (AD=I) NAME 'X/Y'";
    std::snprintf(text, sizeof text, "%04d %s", i + 1, statement);
    lines[i] = text;
  }
  for (int s = 0; s < lineCount; s += 5) {
    for (int k = 0; k < 3; ++k) {
      std::snprintf(text, sizeof text, " (%04d)", s + 1);
      lines[random() % lines.size()] += text;
    }
  }
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Every line opens parentheses that only the last line closes.
std::string SourceOfOpenParentheses(int lineCount) {
  std::string bytes;
  char text[64];
  for (int i = 1; i <= lineCount; ++i) {
    std::snprintf(text, sizeof text, "%04d WRITE ( ( ( ( ( ( ( (%s\r\n", i, i == lineCount ? ")" : "");
    bytes += text;
  }
  return bytes;
}

void BM_LoadSourceWithReferences(benchmark::State& state) {
  const std::string bytes = SourceWithReferences(static_cast<int>(state.range(0)));
  Conversion conversion;
  for (auto _ : state) {
    LoadSource(conversion, bytes);
    benchmark::DoNotOptimize(conversion.refGrid.RowCount());
  }
  state.counters["rows"] = conversion.refGrid.RowCount() - 1;
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadSourceWithReferences)->Arg(1000)->Arg(2500)->Arg(5000)->Arg(9999)
    ->Unit(benchmark::kMillisecond);

// The scan and the grid alone, on a source already shown.
void BM_ScanReferences(benchmark::State& state) {
  Conversion conversion;
  LoadSource(conversion, SourceWithReferences(9999));
  for (auto _ : state) {
    ScanReferences(conversion);
    benchmark::DoNotOptimize(conversion.refGrid.RowCount());
  }
  state.counters["rows"] = conversion.refGrid.RowCount() - 1;
}
BENCHMARK(BM_ScanReferences)->Unit(benchmark::kMillisecond);

void BM_LoadSourceOfOpenParentheses(benchmark::State& state) {
  const std::string bytes = SourceOfOpenParentheses(static_cast<int>(state.range(0)));
  Conversion conversion;
  for (auto _ : state) {
    LoadSource(conversion, bytes);
    benchmark::DoNotOptimize(conversion.refGrid.RowCount());
  }
}
BENCHMARK(BM_LoadSourceOfOpenParentheses)->Arg(1000)->Arg(9999)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvante
