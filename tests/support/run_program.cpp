/*
 * Runs a program with its output going into two pipes and returns the collected text and exit
 * code. RunProgram keeps a strict order: spawn, close its own write ends, drain both pipes to
 * their end, and only then wait for the exit. FindOnPath is separate and turns a bare name into a
 * path that can be run.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace korvante {

namespace {

// Owns both descriptors. -1 marks a closed end, which makes a second close harmless and tells
// Drain which pipes are finished.
struct Pipe {
  Pipe() {
    // Close-on-exec keeps these descriptors out of the started program; the copies dup2 makes for
    // stdout and stderr do not carry the flag and stay open there.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("cannot create a pipe");
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  void CloseRead() { Close(fds[0]); }
  void CloseWrite() { Close(fds[1]); }
  static void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int fds[2] = {-1, -1};
};

// Reads both pipes until the program has closed them, so that neither can fill up and
// block it.
void Drain(Pipe& out, Pipe& err, ProgramResult& result) {
  struct Source {
    Pipe& pipe;
    std::string& text;
  } sources[] = {{out, result.out}, {err, result.err}};
  for (;;) {
    pollfd polled[2];
    int count = 0;
    // Finished pipes are left out, so an index in polled need not match one in sources; the
    // descriptor is compared below for that reason.
    for (auto& source : sources)
      if (source.pipe.fds[0] >= 0) polled[count++] = {source.pipe.fds[0], POLLIN, 0};
    if (count == 0) return;
    if (::poll(polled, static_cast<nfds_t>(count), -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("cannot wait for the program's output");
    }
    for (int i = 0; i < count; ++i) {
      // Not just POLLIN counts: a hang-up may come alone, and the read then returns 0 and closes
      // the pipe.
      if (polled[i].revents == 0) continue;
      for (auto& source : sources) {
        if (source.pipe.fds[0] != polled[i].fd) continue;
        char buffer[65536];
        ssize_t got = ::read(polled[i].fd, buffer, sizeof buffer);
        // This leaves the pipe open, and the next poll reports it again.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0)
          source.pipe.CloseRead();
        else
          source.text.append(buffer, static_cast<std::size_t>(got));
      }
    }
  }
}

// This process's environment with settings on top, each replacing one of the same name.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& settings) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    // The equals sign stays in the name, so that a setting PATHS=x does not replace PATH=/bin.
    const std::string name = text.substr(0, text.find('=') + 1);
    bool replaced = false;
    for (const auto& setting : settings) replaced = replaced || setting.starts_with(name);
    if (!replaced) entries.push_back(text);
  }
  entries.insert(entries.end(), settings.begin(), settings.end());
  return entries;
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& workingDirectory, const std::vector<std::string>& environment) {
  Pipe out, err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out.fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err.fds[1], STDERR_FILENO);
  if (!workingDirectory.empty())
    posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> entries = EnvironmentWith(environment);
  std::vector<char*> envp;
  // The pointers lead into entries, which must stay unchanged until the spawn is done.
  for (auto& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  // Takes a path and does not search PATH. It returns the error number instead of setting errno.
  int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));
  // While this process held a write end open, the pipes would never report their end and Drain
  // would not return.
  out.CloseWrite();
  err.CloseWrite();

  ProgramResult result;
  // Waiting for the exit first could hang: a program blocked on a full pipe does not end.
  Drain(out, err, result);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) throw std::runtime_error("cannot wait for " + program);
  // An exit with 3 gives 3; an end by signal 9 gives 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  const std::string folders = path ? path : "/bin:/usr/bin";  // as execvp without PATH
  std::size_t start = 0;
  for (;;) {
    // "/bin:/usr/bin" gives /bin from the colon at 4, then the rest from 5; with no further colon
    // that entry is the last.
    const std::size_t colon = folders.find(':', start);
    std::string folder = folders.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    // An empty entry stands for the working folder.
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    struct stat info {};
    // Folders usually carry the execute bit too, so access alone would accept a folder of that
    // name.
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
    if (colon == std::string::npos) return {};
    start = colon + 1;
  }
}

}  // namespace korvante
