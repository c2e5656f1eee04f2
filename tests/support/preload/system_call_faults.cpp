// Preloaded (LD_PRELOAD) into a program under test, makes one kind of system call fail as
// a faulty disk or network file system would, or changes a file as another program
// would while it is being converted. It is steered by the environment:
//   KORVANTE_FAULT=CALL:ERROR      every CALL fails with ERROR (EIO, EPERM or ENOSPC).
//                                  CALL is fchown, close (the descriptor is closed all the
//                                  same, as Linux does), fsync-folder (an fsync of a
//                                  folder; that of a file goes through) or syncfs.
//   KORVANTE_CHANGE_ON_FLUSH=PATH  the first fsync of an ordinary file, or start of its
//                                  writeback (sync_file_range), first appends a line to
//                                  PATH.
// Built without sanitizers: it is loaded into programs that have none.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Fault {
  std::string call;
  int error = 0;
};

Fault ReadFault() {
  Fault fault;
  const char* setting = std::getenv("KORVANTE_FAULT");
  if (!setting) return fault;
  std::string text = setting;
  auto colon = text.find(':');
  if (colon == std::string::npos) return fault;
  const std::string error = text.substr(colon + 1);
  fault.error = error == "EIO" ? EIO : error == "EPERM" ? EPERM : error == "ENOSPC" ? ENOSPC : 0;
  if (fault.error != 0) fault.call = text.substr(0, colon);
  return fault;
}

// The error call is to fail with, 0 when it is to run as usual.
int FailureOf(const char* call) {
  static const Fault fault = ReadFault();
  return fault.call == call ? fault.error : 0;
}

int Fail(int error) {
  errno = error;
  return -1;
}

template <class Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// What another program does to the file meanwhile: a line appended at its end.
void ChangeTheFileOnce() {
  static std::atomic<bool> changed{false};
  const char* path = std::getenv("KORVANTE_CHANGE_ON_FLUSH");
  if (!path || changed.exchange(true)) return;
  int fd = ::open(path, O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return;
  static const char kLine[] = "9999 WRITE 'ADDED BY ANOTHER PROGRAM'\n";
  (void)!::write(fd, kLine, sizeof kLine - 1);
  static auto realClose = Next<int (*)(int)>("close");
  realClose(fd);
}

}  // namespace

extern "C" {

int fchown(int fd, uid_t owner, gid_t group) {
  if (int error = FailureOf("fchown")) return Fail(error);
  static auto real = Next<int (*)(int, uid_t, gid_t)>("fchown");
  return real(fd, owner, group);
}

int close(int fd) {
  static auto real = Next<int (*)(int)>("close");
  int result = real(fd);
  if (int error = FailureOf("close")) return Fail(error);
  return result;
}

int fsync(int fd) {
  struct stat info {};
  const bool folder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
  if (int error = FailureOf("fsync-folder"); error != 0 && folder) return Fail(error);
  if (!folder) ChangeTheFileOnce();
  static auto real = Next<int (*)(int)>("fsync");
  return real(fd);
}

int sync_file_range(int fd, off64_t offset, off64_t count, unsigned int flags) {
  ChangeTheFileOnce();
  static auto real = Next<int (*)(int, off64_t, off64_t, unsigned int)>("sync_file_range");
  return real(fd, offset, count, flags);
}

int syncfs(int fd) {
  if (int error = FailureOf("syncfs")) return Fail(error);
  static auto real = Next<int (*)(int)>("syncfs");
  return real(fd);
}

}  // extern "C"
