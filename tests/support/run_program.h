// RunProgram: starts a built program and collects what it wrote and how it ended, for
// tests that drive the real executables.
#pragma once

#include <string>
#include <vector>

namespace korvante {

struct ProgramResult {
  int exitCode = -1;  // the exit status, or 128 + the signal that ended the program
  std::string out;    // everything written to stdout
  std::string err;    // everything written to stderr
};

// Runs program with arguments (not counting the program's own name), stdin reading
// /dev/null, in workingDirectory when one is given, with this process's environment and
// the NAME=VALUE settings of environment on top, and waits for it to end.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory = "",
                         const std::vector<std::string>& environment = {});

// The program name as a shell finds it: the first folder of PATH holding an executable
// file of that name, joined with it; "" when there is none. Tests that run a tool of the
// system skip, saying which, where it is missing.
std::string FindOnPath(const std::string& name);

}  // namespace korvante
