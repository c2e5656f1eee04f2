// FileIdentity: which file a path named and how it stood when it was read, so that a
// replacement can tell that another program changed, replaced or removed it since.
#pragma once

#include <sys/stat.h>

#include <ctime>

namespace korvante {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};  // moves with any change of content, owner, mode or attributes

  static FileIdentity Of(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
  }
  friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
    auto same = [](const timespec& x, const timespec& y) { return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec; };
    return a.device == b.device && a.inode == b.inode && a.size == b.size && same(a.modified, b.modified) &&
           same(a.changed, b.changed);
  }
};

}  // namespace korvante
