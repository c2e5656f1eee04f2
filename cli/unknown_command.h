// What korvante-cli says of a first word that names none of its commands.
#pragma once

#include <string>
#include <vector>

namespace korvante::cli {

// The command that word most likely meant: one it begins, or one within two edits of it
// (a letter added, left out or changed); "" when none is that near.
std::string NearestCommand(const std::string& word, const std::vector<std::string>& commands);

}  // namespace korvante::cli
