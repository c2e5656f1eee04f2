// Hostile sources: every reference on one long line. Each benchmark grows with the number
// of references on that line and should grow linearly: an Apply of a label shorter than
// the four digits, of one that lengthens the line past the threshold (without a comment,
// and with the references inside a comment whose blanks it gives back at each edit), the
// template run over 100 statements all referenced from the line, Split All after it, and
// the template run over 1,600 to 9,000 statements referenced ten times each from the line.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "analysis/source_loading.h"
#include "conversion/apply.h"
#include "conversion/split.h"
#include "conversion/template_run.h"
#include "model/text.h"

namespace korvante::bench {
namespace {

constexpr int kStatements = 100;

// statements READ lines numbered 0010, 0020, ..., then one line that starts with head and
// goes on with references that cycle through them.
std::string OneLineSource(int references, int statements, const std::string& head) {
  std::string source;
  for (int s = 1; s <= statements; ++s) source += FourDigits(10 * s) + " READ EMPLOYEES\r\n";
  source += FourDigits(10 * (statements + 1)) + head;
  for (int i = 0; i < references; ++i) source += " (" + FourDigits(10 * (1 + i % statements)) + ")";
  return source + "\r\n";
}

std::unique_ptr<Conversion> Loaded(const std::string& source) {
  auto conversion = std::make_unique<Conversion>();
  LoadSource(*conversion, source);
  return conversion;
}

// 10,000 to 640,000 references, fitted to linear growth.
void OneLineSizes(benchmark::internal::Benchmark* b) {
  b->RangeMultiplier(4)->Range(10000, 640000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

enum Label { kShorter, kLonger, kLongerWithComment };

void BM_ApplyOnOneLine(benchmark::State& state, Label kind) {
  const auto references = static_cast<int>(state.range(0));
  // Blanks enough for every edit to give some back.
  const std::string head = kind == kLongerWithComment ? " X" + std::string(20 * references, ' ') + "/*" : "";
  const std::string source = OneLineSource(references, 1, head);
  const std::string label = kind == kShorter ? "R1." : "READ-EMPLOYEES-1.";
  for (auto _ : state) {
    state.PauseTiming();
    auto conversion = Loaded(source);
    state.ResumeTiming();
    ApplyLabel(*conversion, 1, label);
    benchmark::DoNotOptimize(conversion->sourceText.Text());
  }
  state.SetComplexityN(references);
}
BENCHMARK_CAPTURE(BM_ApplyOnOneLine, shorter, kShorter)->Apply(OneLineSizes);
BENCHMARK_CAPTURE(BM_ApplyOnOneLine, longer, kLonger)->Apply(OneLineSizes);
BENCHMARK_CAPTURE(BM_ApplyOnOneLine, longer_with_comment, kLongerWithComment)->Apply(OneLineSizes);

std::unique_ptr<Conversion> WithReadTemplate() {
  auto conversion = std::make_unique<Conversion>();
  conversion->templateLines = {"LABEL(READ)=R<SEQ3>."};
  LoadTemplates(*conversion);
  return conversion;
}

enum Step { kTemplateRun, kSplitAllAfterIt };

// The kStatements statements referenced from one line: the template run, or Split All
// after it, timed alone.
void OnOneLineAfterLoad(benchmark::State& state, Step step) {
  const auto references = static_cast<int>(state.range(0));
  const std::string source = OneLineSource(references, kStatements, "");
  for (auto _ : state) {
    state.PauseTiming();
    auto conversion = WithReadTemplate();
    LoadSource(*conversion, source);
    if (step == kSplitAllAfterIt) RunTemplates(*conversion);
    state.ResumeTiming();
    if (step == kTemplateRun)
      RunTemplates(*conversion);
    else
      SplitAll(*conversion);
    benchmark::DoNotOptimize(conversion->sourceText.Text());
  }
  state.SetComplexityN(references);
}

void BM_TemplateRunOnOneLine(benchmark::State& state) { OnOneLineAfterLoad(state, kTemplateRun); }
void BM_SplitAllOnOneLine(benchmark::State& state) { OnOneLineAfterLoad(state, kSplitAllAfterIt); }
BENCHMARK(BM_TemplateRunOnOneLine)->Apply(OneLineSizes);
BENCHMARK(BM_SplitAllOnOneLine)->Apply(OneLineSizes);

// statements READ lines numbered from 0001 on, then line 9999 with ten references to each
// in turn: each Apply of the run edits the line at ten places spread over all of it.
std::string ManyStatementsOnOneLine(int statements) {
  std::string source;
  for (int s = 1; s <= statements; ++s) source += FourDigits(s) + " READ EMPLOYEES\r\n";
  source += "9999 LOOP";
  for (int i = 0; i < 10 * statements; ++i) source += " (" + FourDigits(1 + i % statements) + ")";
  return source + "\r\n";
}

void BM_TemplateRunOverStatementsOnOneLine(benchmark::State& state) {
  const auto statements = static_cast<int>(state.range(0));
  const std::string source = ManyStatementsOnOneLine(statements);
  for (auto _ : state) {
    state.PauseTiming();
    auto conversion = WithReadTemplate();
    LoadSource(*conversion, source);
    state.ResumeTiming();
    RunTemplates(*conversion);
    benchmark::DoNotOptimize(conversion->sourceText.Text());
  }
  state.SetComplexityN(statements);
}
BENCHMARK(BM_TemplateRunOverStatementsOnOneLine)
    ->Arg(1600)
    ->Arg(3200)
    ->Arg(6400)
    ->Arg(9000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvante::bench
