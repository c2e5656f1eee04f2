// Faults of the file system for tests: a write that fails part way as on a full disk,
// and a real small file system that fills up.
#pragma once

#include <sys/resource.h>

#include <string>

namespace korvante {

// While it lives, no process (this one, and the programs it starts) can make a file
// longer than bytes: a write past that fails with EFBIG, as one fails on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*savedHandler_)(int) = nullptr;
};

// A tmpfs of the given size mounted on folder, where the system lets this process mount
// one (as root, outside a locked-down container); mounted() says whether it did.
class SmallFileSystem {
 public:
  SmallFileSystem(const std::string& folder, std::size_t bytes);
  ~SmallFileSystem();
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool mounted() const { return mounted_; }

 private:
  std::string folder_;
  bool mounted_ = false;
};

}  // namespace korvante
