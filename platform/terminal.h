// Whether a stream is a terminal, where a run may show a progress line.
#pragma once

namespace korvante {

bool StandardErrorIsTerminal();

}  // namespace korvante
