/*
 * Answers false to both: not POSIX, no FIFO made.
 */
#include "support/system_kinds.h"

namespace korvante {

bool IsPosixSystem() { return false; }

bool MakeFifo(const std::string&) { return false; }

}  // namespace korvante
