// What the fuzz targets share: the sections of an input, a folder of their own for
// files, and a check that ends the run with a reproducer when an invariant fails.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvante::fuzz {

// An input is made of sections, each ended by a line holding only "--"; the last section
// runs to the end.
inline std::vector<std::string_view> Sections(std::string_view input, std::size_t count) {
  std::vector<std::string_view> sections;
  auto separator = [&input] {
    for (std::size_t at = input.find("--\n"); at != std::string_view::npos; at = input.find("--\n", at + 1))
      if (at == 0 || input[at - 1] == '\n') return at;
    return std::string_view::npos;
  };
  while (sections.size() + 1 < count) {
    std::size_t end = separator();
    if (end == std::string_view::npos) break;
    sections.push_back(input.substr(0, end));
    input.remove_prefix(end + 3);
  }
  sections.push_back(input);
  sections.resize(count);
  return sections;
}

// A new folder below parent, removed with all it holds when the process ends; keep one
// in a static.
class ScratchFolder {
 public:
  ScratchFolder(const std::string& parent, const std::string& prefix) {
    std::string name = parent + "/" + prefix + "-XXXXXX";
    if (::mkdtemp(name.data()) == nullptr) {
      std::perror("a scratch folder cannot be made");
      std::abort();
    }
    path_ = name;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// An invariant that must hold for every input: a failure aborts, so libFuzzer saves it.
#define FUZZ_CHECK(condition, what)                                             \
  do {                                                                          \
    if (!(condition)) {                                                         \
      std::fprintf(stderr, "invariant failed: %s (%s)\n", what, #condition);    \
      std::abort();                                                             \
    }                                                                           \
  } while (false)

}  // namespace korvante::fuzz
