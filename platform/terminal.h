// Whether a stream is a terminal, where a run may show a progress line, and how wide.
#pragma once

#include <optional>

namespace korvante {

bool StandardErrorIsTerminal();

// The width of the terminal standard output is, nothing when it is none.
std::optional<int> StandardOutputColumns();

}  // namespace korvante
