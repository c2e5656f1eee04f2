// Stop signals on Windows: Ctrl+C and Ctrl+Break reach a console program through the
// handler SetConsoleCtrlHandler installs, which runs on a thread of its own and only
// notes the event as SIGINT or SIGBREAK.
#include "platform/stop_signals.h"

#include <atomic>
#include <csignal>

#include "platform/win32/windows_api.h"

namespace korvante {

namespace {

std::atomic<int> noted{0};

BOOL WINAPI NoteControlEvent(DWORD event) {
  const int signal = event == CTRL_C_EVENT ? SIGINT : event == CTRL_BREAK_EVENT ? SIGBREAK : 0;
  int none = 0;
  // A closed console, a log-off or shut-down, and a second Ctrl+C or Ctrl+Break end the
  // process as usual.
  return signal != 0 && noted.compare_exchange_strong(none, signal) ? TRUE : FALSE;
}

}  // namespace

void NoteStopSignals() { ::SetConsoleCtrlHandler(NoteControlEvent, TRUE); }

int StopSignal() { return noted.load(); }

std::string SignalName(int signal) {
  switch (signal) {
    case SIGINT: return "INT";
    case SIGBREAK: return "BREAK";
    case SIGTERM: return "TERM";
    default: return std::to_string(signal);
  }
}

}  // namespace korvante
