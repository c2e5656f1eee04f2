// Generated numbered sources for the benchmarks: one referable statement every five
// lines, each referred to by the three lines after it.
#pragma once

#include <string>

namespace korvante::bench {

std::string GeneratedSource(int lineCount);
const char* BenchTemplates();

}  // namespace korvante::bench
