/*
 * The POSIX answers: the system qualifies, and mkfifo makes FIFOs.
 */
#include "support/system_kinds.h"

#include <sys/stat.h>

namespace korvante {

bool IsPosixSystem() { return true; }

bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

}  // namespace korvante
