// What a command-line program sets up before it reads its arguments: standard streams
// that carry bytes as they are (Windows would turn each LF into CR LF), and its arguments
// as UTF-8 (Windows gives them in wide characters; POSIX as the bytes they are).
#pragma once

#include <string>
#include <vector>

namespace korvante {

// The arguments, the program's own name first.
std::vector<std::string> StartCommandLineProgram(int argc, char** argv);

}  // namespace korvante
