#include "platform/terminal.h"

#include <unistd.h>

namespace korvante {

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace korvante
