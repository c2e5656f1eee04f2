/*
 * Sets up a fault in a constructor and undoes it in the destructor, so that it lasts as long as
 * the object.
 */
#include "support/file_faults.h"

#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <stdexcept>

namespace korvante {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  if (::getrlimit(RLIMIT_FSIZE, &saved_) != 0) throw std::runtime_error("getrlimit");
  // Ignored, SIGXFSZ turns into the write's error; programs started meanwhile inherit both.
  savedHandler_ = ::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = saved_;
  // Only the soft limit drops; the hard one stays, so the destructor may raise it again without
  // privilege.
  limit.rlim_cur = bytes;
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit");
}

FileSizeLimit::~FileSizeLimit() {
  ::setrlimit(RLIMIT_FSIZE, &saved_);
  ::signal(SIGXFSZ, savedHandler_);
}

SmallFileSystem::SmallFileSystem(const std::string& folder, std::size_t bytes) : folder_(folder) {
  std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
  mounted_ = ::geteuid() == 0 && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallFileSystem::~SmallFileSystem() {
  // Detaching works even while files there are open, where a plain unmount would fail as busy.
  if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

}  // namespace korvante
