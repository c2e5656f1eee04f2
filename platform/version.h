// The program's version: the project version of the build, the one place it is set.
#pragma once

namespace korvante {

inline constexpr const char* kVersion = KORVANTE_VERSION;

}  // namespace korvante
