// FileIdentity: which file a path named and how it stood when it was read, so that a
// replacement can tell that another program changed, replaced or removed it since.
#pragma once

#include <cstdint>

namespace korvante {

struct FileIdentity {
  std::uint64_t device = 0;  // the file system (on Windows the volume's serial number)
  std::uint64_t inode = 0;   // the file in it (on Windows its file index)
  std::int64_t size = 0;
  std::int64_t modified = 0;  // times as the system counts them (ns, on Windows 100 ns)
  std::int64_t changed = 0;   // moves with any change of content, owner, mode or attributes

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

}  // namespace korvante
