// Ending a long run on SIGINT or SIGTERM without leaving anything half-done: the signal
// is only noted, and the work in hand sees it, abandons what it had not finished and
// winds down.
#pragma once

#include <string>

namespace korvante {

// From now on SIGINT and SIGTERM are noted rather than ending the process at once; a
// second one of them ends it as usual.
void NoteStopSignals();

// 0, or the signal that asked the run to stop.
int StopSignal();

// A signal's name without its SIG: "INT", "TERM".
std::string SignalName(int signal);

}  // namespace korvante
