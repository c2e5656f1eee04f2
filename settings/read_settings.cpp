// Matching the settings file's lines against its four keys.
#include "settings/read_settings.h"

#include <string_view>

#include "model/conversion.h"
#include "model/text.h"

namespace korvante {

namespace {

constexpr std::string_view kThresholdKey = "THRESHOLD=";
constexpr std::string_view kAutomaticSaveKey = "AUTOMATICSAVE=Y";
constexpr std::string_view kAutomateTemplatesKey = "AUTOMATEDEFAULTTEMPLATES=Y";
constexpr std::string_view kTemplateFileKey = "DEFAULTTEMPLATEFILE=";

// A threshold value that is not a decimal integer counts as the default.
constexpr int kThresholdForBadValue = kDefaultThreshold;

}  // namespace

Settings ReadSettings(const std::vector<std::string>& lines, int currentThreshold) {
  Settings settings;
  settings.lineLengthThreshold = currentThreshold;
  bool thresholdDecided = false;
  bool templateFileDecided = false;

  for (const std::string& raw : lines) {
    const std::string line = Trim(UpperCase(raw));
    if (line.find(kAutomaticSaveKey) != std::string::npos) settings.automaticSave = true;
    if (line.find(kAutomateTemplatesKey) != std::string::npos)
      settings.automateDefaultTemplates = true;

    auto key = line.find(kThresholdKey);
    if (!thresholdDecided && key != std::string::npos) {
      thresholdDecided = true;
      std::string_view value = TrimView(std::string_view(line).substr(key + kThresholdKey.size()));
      int threshold = DecimalToInt(value).value_or(kThresholdForBadValue);
      if (threshold >= kLowestSettingsThreshold) settings.lineLengthThreshold = threshold;
    }

    // The path starts at the 21st character wherever the key stands, blanks and all.
    if (!templateFileDecided && line.find(kTemplateFileKey) != std::string::npos) {
      templateFileDecided = true;
      settings.defaultTemplateFile = line.substr(kTemplateFileKey.size());
    }
  }
  return settings;
}

}  // namespace korvante
