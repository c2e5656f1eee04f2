// The settings file and its default template file, with a reason for each refusal.
#include "settings/settings_file.h"

#include "model/string_list.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "settings/path_case.h"
#include "settings/read_settings.h"

namespace korvante {

namespace {

[[noreturn]] void FailSettings(const std::string& reason) {
  throw FileError(std::string(kSettingsFileName) + ": " + reason + "; its settings are not used");
}

// Never returning is what lets FindDefaultTemplateFile end in a call to this without a return
// value.
[[noreturn]] void FailTemplateFile(const std::string& path, const std::string& reason) {
  throw FileError(std::string(kSettingsFileName) + ": the default template file " + path + " " + reason +
                  "; no templates are used");
}

// A NUL byte shown as \0, so that the message names the whole value.
std::string Shown(const std::string& path) {
  // Text read through what() as a C string would stop at the first NUL, so each becomes a
  // backslash and a zero.
  std::string shown;
  for (char c : path) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
  return shown;
}

}  // namespace

std::optional<std::vector<std::string>> ReadSettingsFileLines() {
  // A missing file is no error: nullopt reports it, while an entry that exists but cannot be used
  // throws.
  if (!EntryExists(kSettingsFileName)) return std::nullopt;
  if (auto why = WhyNotReachable(kSettingsFileName)) FailSettings(*why);
  if (IsDirectory(kSettingsFileName)) FailSettings("a folder, not a settings file");
  if (IsRegularFile(kSettingsFileName))
    if (auto why = WhyNotReadable(kSettingsFileName)) FailSettings(*why);
  try {
    return SplitLines(ReadFileBytes(kSettingsFileName, ReadAs::SettingsFile));
  } catch (const FileError& error) {
    // The reader's own reason is kept, and only the consequence is added to it.
    throw FileError(std::string(error.what()) + "; its settings are not used");
  }
}

std::string FindDefaultTemplateFile(const std::string& setting) {
  if (setting.find('\0') != std::string::npos)
    FailTemplateFile(Shown(setting), "holds a NUL byte, which no file name can hold");
  // ReadSettings turns the path into upper case, so where the disk tells case apart the exact
  // spelling may be missing though the file is there.
  std::string found = ResolvePathIgnoringCase(setting);
  if (!found.empty()) return found;
  // Nothing usable was found; the wider search tells a missing entry from one of the wrong kind,
  // which is then named as it is spelt on disk.
  std::string entry = ResolveEntryIgnoringCase(setting);
  if (entry.empty()) FailTemplateFile(setting, "does not exist");
  FailTemplateFile(entry, WhyNoOrdinaryFile(entry));
}

}  // namespace korvante
