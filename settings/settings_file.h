// Reading KORVANTE.INI and finding the default template file it names, for the window's
// start-up and for the command line alike: each file that is there but cannot be used is
// reported with the reason.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_error.h"

namespace korvante {

// The lines of the settings file in the working directory; nothing when there is none.
// FileError "KORVANTE.INI: reason; its settings are not used" when an entry of that
// name is there but cannot be read: a folder, a link that leads nowhere or in a loop, a
// device or FIFO, a file too large or one that may not be read.
std::optional<std::vector<std::string>> ReadSettingsFileLines();

// The ordinary file that a DEFAULTTEMPLATEFILE value names, matched without regard to
// letter case. FileError "KORVANTE.INI: the default template file PATH does not exist (is
// a folder, ...); no templates are used" when there is none.
std::string FindDefaultTemplateFile(const std::string& setting);

}  // namespace korvante
