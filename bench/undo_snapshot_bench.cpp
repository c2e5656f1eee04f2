// What the window's undo adds to a command: the snapshot taken before it, of a source of
// 9999 lines with every statement labelled (text, colours, line histories, grid,
// labels), and an Apply with it and without it, for contrast. The snapshot's size in
// memory is reported as a counter.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/generated_source.h"
#include "conversion/apply.h"
#include "conversion/statement_rows.h"
#include "window/source_commands.h"
#include "window/undo_commands.h"

namespace korvante::bench {
namespace {

class NoDialogs : public Dialogs {
 public:
  std::optional<std::string> ChooseFile(const FileDialogOptions&) override { return {}; }
  std::optional<std::string> ChooseDirectory(const std::string&) override { return {}; }
  void Message(const std::string&, const std::string&) override {}
  bool Confirm(const std::string&, const std::string&) override { return false; }
  SaveChoice AskToSave(const std::string&, const std::string&) override { return SaveChoice::Cancel; }
  void ShowError(const std::string&) override {}
  void ProcessPendingEvents() override {}
  void SetBusyCursor(bool) override {}
  KeyState Keys() override { return {}; }
};

// The window's workspace over a generated source, every statement row labelled.
void LoadLabelled(Workspace& ws, int lines) {
  NoDialogs dialogs;
  LoadSourceBytes(ws, dialogs, GeneratedSource(lines));
  int next = 1;
  for (int r = 1; r < ws.conversion.refGrid.RowCount(); ++r)
    if (IsStatementRow(ws.conversion.refGrid, r)) ApplyLabel(ws.conversion, r, "R" + std::to_string(next++) + ".");
}

void BM_UndoSnapshot(benchmark::State& state) {
  Workspace ws;
  LoadLabelled(ws, static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    ConversionSnapshot snapshot = TakeSnapshot(ws);
    bytes = snapshot.bytes;
    benchmark::DoNotOptimize(snapshot);
  }
  state.counters["snapshot_MB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_UndoSnapshot)->Arg(9999)->Unit(benchmark::kMillisecond);

// One relabelling of the first statement, alone and with the snapshot undo keeps of it.
void BM_RelabelWithUndo(benchmark::State& state) {
  Workspace ws;
  LoadLabelled(ws, 9999);
  const bool recorded = state.range(0) != 0;
  int next = 0;
  for (auto _ : state) {
    const std::string label = "X" + std::to_string(next++) + ".";
    if (recorded) {
      ConversionSnapshot before = TakeSnapshot(ws);
      ApplyLabel(ws.conversion, 1, label);
      ws.history.Record("Apply " + label, std::move(before));
    } else {
      ApplyLabel(ws.conversion, 1, label);
    }
  }
}
BENCHMARK(BM_RelabelWithUndo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvante::bench
