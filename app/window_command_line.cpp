#include "app/window_command_line.h"

#include "platform/version.h"

namespace korvante {

std::optional<std::string> InformationAsked(const std::vector<std::string>& words) {
  if (words.size() != 1) return std::nullopt;
  if (words[0] == "--version") return std::string("korvante ") + kVersion + "\n";
  if (words[0] != "--help") return std::nullopt;
  return "Usage: korvante [FILE]\n"
         "       korvante --help | --version\n"
         "\n"
         "Opens the window that converts a numbered Natural source from numeric line\n"
         "references to labels. FILE, the whole rest of the command line taken as one path,\n"
         "is loaded at start-up when it exists. KORVANTE.INI in the working directory sets\n"
         "THRESHOLD=, DEFAULTTEMPLATEFILE=, AUTOMATEDEFAULTTEMPLATES=Y and AUTOMATICSAVE=Y;\n"
         "with the last two and a FILE, the window converts, saves and ends by itself.\n"
         "\n"
         "  --help     print this help and exit\n"
         "  --version  print the version and exit\n"
         "\n"
         "korvante-cli does the same conversion without a window; see korvante-cli --help.\n";
}

}  // namespace korvante
