// Stop signals over sigaction: the handler does nothing but store the signal's number.
#include "platform/stop_signals.h"

#include <signal.h>

#include <atomic>
#include <cstring>

namespace korvante {

namespace {

std::atomic<int> noted{0};
static_assert(std::atomic<int>::is_always_lock_free, "stored from a signal handler");

extern "C" void NoteSignal(int signal) { noted.store(signal); }

}  // namespace

void NoteStopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() { return noted.load(); }

std::string SignalName(int signal) { return sigabbrev_np(signal); }

}  // namespace korvante
