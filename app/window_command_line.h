// The window program's command line. -h, --help and --version alone print and end the
// program; the whole command line is the start-up path when it names something that
// exists; otherwise Qt's own options go to Qt, and any other word that begins with "-"
// is refused with the usage rather than opening a window with nothing loaded.
#pragma once

#include <string>
#include <vector>

namespace korvante {

struct WindowCommandLine {
  enum class Action { Open, Print, Refuse } action = Action::Open;
  std::string text;                   // Print: for stdout; Refuse: for stderr
  std::vector<std::string> qtWords;   // Open: Qt's own options, each with its value
  std::vector<std::string> pathWords;  // Open: the words of the start-up path
};

WindowCommandLine ReadWindowCommandLine(const std::vector<std::string>& words);

}  // namespace korvante
