/*
 * Makes a randomly named folder under the system's temporary directory, writes and reads files in
 * it, and deletes the whole tree on destruction. The constructor either sets path_ or throws, so
 * the other methods use it without a check. Streams are binary, so line ends are not translated.
 */
#include "support/temp_dir.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/paths.h"

namespace korvante {

TempDir::TempDir() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random{std::random_device{}()};
  const std::filesystem::path parent = std::filesystem::temp_directory_path();
  for (int attempt = 0; path_.empty(); ++attempt) {
    std::string name = "korvante-test-";
    // sizeof counts the closing null, so the minus 1 keeps the index within the 36 characters.
    for (int i = 0; i < 10; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    // A new folder of this process's own: create_directory says false when the name is taken.
    std::error_code error;
    if (std::filesystem::create_directory(parent / name, error)) {
      std::filesystem::permissions(parent / name, std::filesystem::perms::owner_all, error);
      path_ = PathText(parent / name);
    } else if (error || attempt == 100) {
      // An error throws at once; a taken name is tried again until the 101st clash.
      throw std::runtime_error("cannot create a temporary folder");
    }
  }
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Owner rights come back first, or remove_all could fail on a folder whose rights a test took
  // away.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, std::string_view bytes) const {
  std::string path = PathOf(name);
  std::filesystem::create_directories(FilesystemPath(path).parent_path());
  std::ofstream out(FilesystemPath(path), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(FilesystemPath(PathOf(name)), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace korvante
