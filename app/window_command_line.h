// The window program's two options. Given alone, --help and --version print and end the
// program; any other words after its name are the start-up path.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korvante {

// What to print for words that ask for help or the version; nullopt for a start-up path.
std::optional<std::string> InformationAsked(const std::vector<std::string>& words);

}  // namespace korvante
