// The settings file: four keys found anywhere in its lines, read once at start-up.
#pragma once

#include <string>
#include <vector>

#include "model/conversion.h"

namespace korvante {

inline constexpr const char* kSettingsFileName = "KORVANTE.INI";

// The lowest threshold the settings file sets; a lower value leaves the threshold as it was.
inline constexpr int kLowestSettingsThreshold = 31;

struct Settings {
  bool automaticSave = false;
  bool automateDefaultTemplates = false;
  std::string defaultTemplateFile;  // upper case, as the file's line reads after the key
  int lineLengthThreshold = kDefaultThreshold;
};

// Each line counts upper-cased and trimmed; a line matches a key that it contains
// anywhere. The flags are set by any matching line; THRESHOLD= and DEFAULTTEMPLATEFILE=
// are decided by the first matching line alone. The threshold stays currentThreshold
// unless that line's value is kLowestSettingsThreshold or more (a value that is no decimal integer counts as the default).
Settings ReadSettings(const std::vector<std::string>& lines, int currentThreshold);

}  // namespace korvante
