// The settings file's reader and the search for its default template file, inside a
// sandbox folder whose names differ in case. Input: the settings file's bytes.
#include <algorithm>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_support.h"
#include "model/string_list.h"
#include "model/text.h"
#include "platform/files.h"
#include "settings/path_case.h"
#include "settings/read_settings.h"

using namespace korvante;

namespace {

// Folders and files that differ only in case, links between spellings, a folder where
// a file is looked for, and a few levels to walk.
void FillSandbox(const std::filesystem::path& root) {
  for (const char* folder : {"Tpl/Sub", "tpl/sub", "A/b/C", "x.tpl"}) std::filesystem::create_directories(root / folder);
  for (const char* file : {"Tpl/Find.tpl", "Tpl/find.TPL", "tpl/sub/Read.tpl", "A/b/C/deep.tpl", "t.tpl", "T.tpl"})
    WriteFileAtomic((root / file).string(), "LABEL(FIND)=F<SEQ3>.\n");
  std::filesystem::create_directory_symlink("A", root / "a");
  std::filesystem::create_directory_symlink("..", root / "A/b/up");
}

const std::string& Sandbox() {
  static const fuzz::ScratchFolder sandbox("/tmp", "korvante-settings-fuzz");
  static const bool filled = (FillSandbox(sandbox.path()), true);
  (void)filled;
  return sandbox.path();
}

// The components of a path, empty ones left out.
std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  for (std::size_t start = 0; start < path.size();) {
    std::size_t end = std::min(path.find('/', start), path.size());
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  Settings settings = ReadSettings(SplitLines(input), 77);
  FUZZ_CHECK(settings.lineLengthThreshold == 77 || settings.lineLengthThreshold > 30, "the threshold is above 30");
  FUZZ_CHECK(UpperCase(settings.defaultTemplateFile) == settings.defaultTemplateFile, "the path is upper case");
  if (settings.defaultTemplateFile.empty()) return 0;

  const std::string wanted = Sandbox() + "/" + settings.defaultTemplateFile;
  const auto parts = Components(wanted);
  // ".." would lead the search out of the sandbox into the machine's own folders.
  if (std::find(parts.begin(), parts.end(), "..") != parts.end()) return 0;
  int listings = 0;
  std::string found = ResolvePathIgnoringCase(wanted, [&listings](const std::string& folder) {
    ++listings;
    return ListFolderNames(folder);
  });
  FUZZ_CHECK(listings <= static_cast<int>(parts.size()), "a folder is listed at most once per component");
  if (found.empty()) return 0;
  FUZZ_CHECK(wanted.find('\0') == std::string::npos, "a path with a NUL names no file");
  FUZZ_CHECK(IsRegularFile(found), "the path found is a file");
  const auto foundParts = Components(found);
  FUZZ_CHECK(foundParts.size() == parts.size(), "the path found has the components asked for");
  for (std::size_t i = 0; i < parts.size(); ++i)
    FUZZ_CHECK(EqualsIgnoreCase(parts[i], foundParts[i]), "each component matches without regard to case");
  return 0;
}
