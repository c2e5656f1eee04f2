/*
 * Copies the argument vector into strings, their bytes unchanged.
 */
#include "platform/program_start.h"

namespace korvante {

std::vector<std::string> StartCommandLineProgram(int argc, char** argv) { return {argv, argv + argc}; }

}  // namespace korvante
