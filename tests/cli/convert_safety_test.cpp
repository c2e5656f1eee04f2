// korvante-cli convert under faults: files it must leave alone, files that fail on
// their own, a full disk, odd targets, and a run stopped by a signal. In every case each
// original is intact or wholly converted, nothing temporary is left, and every error
// names its file.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/file_faults.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/workspace_fixture.h"

extern char** environ;

namespace korvante {
namespace {

namespace fs = std::filesystem;

const char* kTemplates = "LABEL(FIND)=F<SEQ3>.\r\nLABEL(READ)=R<SEQ2>.\r\n";
const std::string kProgram = CrLf({"0100 FIND EMPLOYEES", "0200 READ CARS", "0300 LOOP (0100) (0200)"});
const std::string kConverted = CrLf({"0100 F001. FIND EMPLOYEES", "0200 R01. READ CARS", "0300 LOOP (F001.) (R01.)"});

bool HasTemporaryFile(const std::string& folder) {
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().filename().string().starts_with(".korvante-")) return true;
  return false;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// A copy of korvante-cli in folder, for a run as nobody: the build tree may lie in a folder
// that only its owner may enter (a private home folder, /root, a clone in a mktemp -d
// folder), and the run enters folder before it gives up root. Returns its path from folder.
std::string ProgramCopyIn(const std::string& folder) {
  const std::string name = "korvante-cli";
  fs::copy_file(KORVANTE_CLI, folder + "/" + name, fs::copy_options::overwrite_existing);
  fs::permissions(folder + "/" + name, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
  return "./" + name;
}

class ConvertSafety : public ::testing::Test {
 protected:
  void SetUp() override { dir_.Write("t.tpl", kTemplates); }
  ProgramResult Cli(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "convert");
    return RunProgram(KORVANTE_CLI, arguments, dir_.path());
  }
  TempDir dir_;
};

// Only a label or a split counts as a change: line ends and dropped lines alone do not.
TEST_F(ConvertSafety, InPlaceAndCheckLeaveAFileWithNothingToConvertAsItIs) {
  const std::string noReference = "0100 WRITE X\n* a comment\n0200 END\n";
  const std::string notLabelled = "0100 STORE X\n0200 LOOP (0100)\n";  // no template for STORE
  dir_.Write("a.nat", noReference);
  dir_.Write("b.nat", notLabelled);

  auto inPlace = Cli({"-i", "-t", "t.tpl", "a.nat", "b.nat"});
  EXPECT_EQ(inPlace.exitCode, 0) << inPlace.err;
  EXPECT_EQ(dir_.Read("a.nat"), noReference);
  EXPECT_EQ(dir_.Read("b.nat"), notLabelled);
  EXPECT_TRUE(Contains(inPlace.err, "a.nat: nothing to convert; left as it is\n")) << inPlace.err;
  EXPECT_TRUE(Contains(inPlace.err, "b.nat: nothing to convert; left as it is\n")) << inPlace.err;
  EXPECT_TRUE(Contains(inPlace.err, "2 files: 0 converted, 2 unchanged")) << inPlace.err;

  auto check = Cli({"--check", "-t", "t.tpl", "a.nat", "b.nat"});
  EXPECT_EQ(check.exitCode, 0);
  EXPECT_EQ(check.out, "");

  auto diff = Cli({"--diff", "-t", "t.tpl", "a.nat"});
  EXPECT_EQ(diff.exitCode, 0);
  EXPECT_EQ(diff.out, "");
  EXPECT_EQ(diff.err, "a.nat: nothing to convert; left as it is\n");

  // Written elsewhere, the saved text is written all the same.
  auto out = Cli({"-o", "out.nat", "a.nat"});
  EXPECT_EQ(out.exitCode, 0);
  EXPECT_EQ(dir_.Read("out.nat"), "0100 WRITE X\r\n0200 END\r\n");
}

TEST_F(ConvertSafety, LinesLeftOutOfTheSavedTextAreReported) {
  dir_.Write("p.nat", "0100 FIND EMPLOYEES\n\n* comment\n0200 READ CARS\n0300 LOOP (0100) (0200)\n");
  auto toStdout = Cli({"-t", "t.tpl", "p.nat"});
  EXPECT_EQ(toStdout.exitCode, 0);
  EXPECT_EQ(toStdout.out, kConverted);
  EXPECT_EQ(toStdout.err, "p.nat: 2 lines without a line number were left out\n");

  // Empty and blank lines may go in place too; a line of blanks and control bytes (an
  // end-of-file mark) holds no text.
  dir_.Write("p.nat", "0100 FIND EMPLOYEES\n\n \t\n0200 READ CARS\n0300 LOOP (0100) (0200)\n\x1a");
  auto inPlace = Cli({"-i", "-t", "t.tpl", "p.nat"});
  EXPECT_EQ(inPlace.exitCode, 0);
  EXPECT_EQ(inPlace.err, "p.nat: 3 lines without a line number were left out\n");
  EXPECT_EQ(dir_.Read("p.nat"), kConverted);

  // One line, in the words the window's status bar uses.
  dir_.Write("one.nat", "0100 FIND EMPLOYEES\n* comment\n0200 READ CARS\n0300 LOOP (0100) (0200)\n");
  auto one = Cli({"-t", "t.tpl", "one.nat"});
  EXPECT_EQ(one.exitCode, 0);
  EXPECT_EQ(one.out, kConverted);
  EXPECT_EQ(one.err, "one.nat: 1 line without a line number was left out\n");
}

// A line without a line number is no part of the source, but one that holds text is
// never destroyed in place: -i leaves the file, and --check and --diff say the same.
TEST_F(ConvertSafety, ALineWithoutANumberThatHoldsTextIsNeverDroppedInPlace) {
  struct Case {
    std::string source;
    std::string err;
  };
  const std::string notConverted = " and would be lost; not converted in place (write the result elsewhere with -o)\n";
  for (const auto& c :
       {Case{"0100 FIND EMPLOYEES\n   CONTINUED\n\n0200 READ CARS\n0300 LOOP (0100) (0200)\n",
             "p.nat: 1 line without a line number holds text" + notConverted},
        Case{"* header\n0100 FIND EMPLOYEES\n \n0200 READ CARS\n0300 LOOP (0100) (0200)\nEND",
             "p.nat: 2 lines without a line number hold text" + notConverted}}) {
    dir_.Write("p.nat", c.source);
    for (const char* mode : {"-i", "--check", "--diff"}) {
      auto r = Cli({mode, "-t", "t.tpl", "p.nat"});
      EXPECT_EQ(r.exitCode, 2) << mode;
      EXPECT_EQ(r.err, c.err) << mode;
      EXPECT_EQ(r.out, "") << mode;
      EXPECT_EQ(dir_.Read("p.nat"), c.source) << mode;
    }
    // Written elsewhere, the result leaves them out as before.
    auto elsewhere = Cli({"-t", "t.tpl", "-o", "out.nat", "p.nat"});
    EXPECT_EQ(elsewhere.exitCode, 0);
    EXPECT_EQ(dir_.Read("out.nat"), kConverted);
  }
  // The other files of the run are converted all the same.
  dir_.Write("a.nat", kProgram);
  auto both = Cli({"-i", "-t", "t.tpl", "a.nat", "p.nat"});
  EXPECT_EQ(both.exitCode, 2);
  EXPECT_EQ(dir_.Read("a.nat"), kConverted);
  EXPECT_TRUE(Contains(both.err, "2 files: 1 converted, 0 unchanged, 1 skipped, 0 failed")) << both.err;
}

TEST_F(ConvertSafety, EveryFailureOfOneFileIsReportedAndTheRunGoesOn) {
  dir_.Write("a.nat", kProgram);
  dir_.Write("z.nat", kProgram);
  ASSERT_EQ(::mkfifo(dir_.PathOf("fifo.nat").c_str(), 0644), 0);
  fs::resize_file(dir_.Write("huge.nat", ""), std::uintmax_t{100} << 30);  // sparse
  fs::create_directory(dir_.PathOf("out"));

  auto r = Cli({"-t", "t.tpl", "-o", "out", "a.nat", "fifo.nat", "/dev/zero", "huge.nat", "z.nat"});

  EXPECT_EQ(r.exitCode, 2);
  const std::string refused = ": not an ordinary file (a device, FIFO or socket is never read)\n";
  EXPECT_TRUE(Contains(r.err, "Cannot open file fifo.nat" + refused)) << r.err;
  EXPECT_TRUE(Contains(r.err, "Cannot open file /dev/zero" + refused)) << r.err;
  EXPECT_TRUE(Contains(r.err, "huge.nat: too large to be a Natural source\n")) << r.err;
  EXPECT_TRUE(Contains(r.err, "5 files: 2 converted, 0 unchanged, 0 skipped, 3 failed")) << r.err;
  EXPECT_EQ(dir_.Read("out/a.nat"), kConverted);
  EXPECT_EQ(dir_.Read("out/z.nat"), kConverted);
}

// A file too large for what it is read as is refused under that name.
TEST_F(ConvertSafety, AFileTooLargeIsRefusedAsWhatItWasToBe) {
  dir_.Write("a.nat", kProgram);
  fs::resize_file(dir_.Write("huge", ""), std::uintmax_t{100} << 30);  // sparse
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  for (const auto& c : {Case{{"convert", "-t", "huge", "a.nat"}, "huge: too large to be a template file\n"},
                        Case{{"check-templates", "huge"}, "huge: too large to be a template file\n"},
                        Case{{"convert", "--files-from", "huge"}, "huge: too large to be a list of files\n"}}) {
    auto r = RunProgram(KORVANTE_CLI, c.arguments, dir_.path());
    EXPECT_EQ(r.exitCode, 2) << c.arguments[1];
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_EQ(dir_.Read("a.nat"), kProgram);
}

// A folder of the tree that cannot be listed, or whose entries cannot be looked at,
// must not pass for an empty one: --check would then report a clean tree.
TEST_F(ConvertSafety, AFolderThatCannotBeReadIsReportedAndFailsTheRun) {
  dir_.Write("src/OK/b.nat", kProgram);
  dir_.Write("src/LIB/a.nat", kProgram);
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
  // Root may read any folder; the run goes on as nobody then. setpriv keeps root's
  // capabilities until it starts the program, so it reaches a build tree nobody cannot.
  std::string program = KORVANTE_CLI;
  std::vector<std::string> asUser;
  if (::geteuid() == 0) {
    program = FindOnPath("setpriv");
    if (program.empty()) GTEST_SKIP() << "setpriv is not on PATH, and root may read any folder";
    asUser = {"--reuid=" + std::to_string(kNobody), "--regid=" + std::to_string(kNogroup), "--clear-groups",
              KORVANTE_CLI};
  }
  for (mode_t mode : {0000u, 0644u}) {  // nothing allowed; listed, but entries not reachable
    ASSERT_EQ(::chmod(dir_.PathOf("src/LIB").c_str(), mode), 0);
    std::vector<std::string> arguments = asUser;
    for (const char* word : {"convert", "-t", "t.tpl", "--check", "-r", "src"}) arguments.push_back(word);
    auto r = RunProgram(program, arguments, dir_.path());
    EXPECT_EQ(r.exitCode, 2) << std::oct << mode;
    EXPECT_EQ(r.err, "Cannot open folder src/LIB: Permission denied\n") << r.err;
    EXPECT_EQ(r.out, "src/OK/b.nat\n");
  }
  ASSERT_EQ(::chmod(dir_.PathOf("src/LIB").c_str(), 0755), 0);
}

TEST_F(ConvertSafety, ATemplateFileThatIsADeviceIsRefusedForEveryFile) {
  dir_.Write("a.nat", kProgram);
  auto r = Cli({"-t", "/dev/zero", "-i", "a.nat"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(Contains(r.err, "Cannot open file /dev/zero: not an ordinary file")) << r.err;
  EXPECT_EQ(dir_.Read("a.nat"), kProgram);
}

TEST_F(ConvertSafety, TargetsThatCannotBeReplacedAreRefusedAndTheOthersWritten) {
  dir_.Write("a.nat", kProgram);
  dir_.Write("b.nat", kProgram);
  dir_.Write("c.nat", kProgram);
  fs::create_directories(dir_.PathOf("out/a.nat"));               // a folder in the way
  dir_.Write("out/b.nat", "old");
  fs::create_hard_link(dir_.PathOf("out/b.nat"), dir_.PathOf("b-too.nat"));  // a second name
  fs::create_symlink("../written/c.nat", dir_.PathOf("out/c.nat"));         // dangling
  fs::create_directory(dir_.PathOf("written"));

  auto r = Cli({"-t", "t.tpl", "-o", "out", "a.nat", "b.nat", "c.nat"});

  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(Contains(r.err, "a.nat: Cannot create file out/a.nat: Is a directory\n")) << r.err;
  EXPECT_TRUE(Contains(r.err, "b.nat: Cannot create file out/b.nat: it has 2 hard links")) << r.err;
  EXPECT_TRUE(fs::is_directory(dir_.PathOf("out/a.nat")));
  EXPECT_EQ(dir_.Read("out/b.nat"), "old");
  EXPECT_EQ(dir_.Read("b-too.nat"), "old");
  EXPECT_TRUE(fs::is_symlink(dir_.PathOf("out/c.nat")));
  EXPECT_EQ(dir_.Read("written/c.nat"), kConverted);
  EXPECT_FALSE(HasTemporaryFile(dir_.path()));

  // A file where the mirrored tree needs a folder: the error says why.
  dir_.Write("tree/LIB/d.nat", kProgram);
  dir_.Write("mirror/LIB", "a file");
  auto mirrored = Cli({"-t", "t.tpl", "-r", "-o", "mirror", "tree"});
  EXPECT_EQ(mirrored.exitCode, 2);
  EXPECT_EQ(mirrored.err, "tree/LIB/d.nat: Cannot create folder mirror/LIB: Not a directory\n");
  EXPECT_EQ(dir_.Read("mirror/LIB"), "a file");
}

// The disk fills up while the results are written: each original stays whole.
TEST_F(ConvertSafety, AFullDiskLeavesEveryOldFileAndNoTemporary) {
  std::vector<std::string> names = {"a.nat", "b.nat"};
  std::string big = "0001 FIND EMPLOYEES\r\n";  // larger than the disk leaves room for
  for (int i = 2; i < 400; ++i) big += std::to_string(10000 + i).substr(1) + " FIND X (0001)\r\n";
  for (const auto& name : names) dir_.Write(name, big);
  dir_.Write("out/a.nat", "old result");

  ProgramResult inPlace, intoFolder;
  {
    FileSizeLimit limit(4096);
    inPlace = Cli({"-i", "-t", "t.tpl", "a.nat", "b.nat"});
    intoFolder = Cli({"-o", "out", "-t", "t.tpl", "a.nat", "b.nat"});
  }

  EXPECT_EQ(inPlace.exitCode, 2);
  EXPECT_EQ(intoFolder.exitCode, 2);
  for (const auto& name : names) {
    EXPECT_EQ(dir_.Read(name), big) << name;
    EXPECT_TRUE(Contains(inPlace.err, name + ": Cannot create file " + name + ": File too large\n"))
        << inPlace.err;
    EXPECT_TRUE(Contains(intoFolder.err, name + ": Cannot create file out/" + name + ": File too large\n"))
        << intoFolder.err;
  }
  EXPECT_EQ(dir_.Read("out/a.nat"), "old result");
  EXPECT_FALSE(fs::exists(dir_.PathOf("out/b.nat")));
  EXPECT_FALSE(HasTemporaryFile(dir_.path()));
}

// With no thread to be had (a process limit), the run falls back to the one it has.
TEST_F(ConvertSafety, ARunThatCannotStartThreadsConvertsEveryFileAllTheSame) {
  const std::vector<std::string> names = {"a.nat", "b.nat", "c.nat"};
  for (const auto& name : names) dir_.Write(name, kProgram);
  fs::create_directory(dir_.PathOf("out"));
  for (const char* folder : {"", "/out"}) ::chmod((dir_.path() + folder).c_str(), 0777);
  const bool asNobody = ::geteuid() == 0;
  const std::string program = asNobody ? ProgramCopyIn(dir_.path()) : KORVANTE_CLI;

  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Root is not held to the limit: the run goes on as nobody, in the folder it entered
    // before.
    if (::chdir(dir_.path().c_str()) != 0) ::_exit(100);
    if (asNobody && (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0))
      ::_exit(100);
    rlimit one{1, 1};  // this process is already one: no thread can start
    // In a sanitized build the leak check needs a thread of its own at exit.
    const char* asan = ::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    int err = ::open("out/err", O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (::setrlimit(RLIMIT_NPROC, &one) != 0 || ::dup2(err, 2) < 0) ::_exit(101);
    ::execl(program.c_str(), program.c_str(), "convert", "-j", "200", "-t", "t.tpl", "-o", "out", "a.nat",
            "b.nat", "c.nat", static_cast<char*>(nullptr));
    ::_exit(102);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << " " << dir_.Read("out/err");
  for (const auto& name : names) EXPECT_EQ(dir_.Read("out/" + name), kConverted) << name;
}

// A korvante-cli run in the background, its output going to files.
class BackgroundRun {
 public:
  BackgroundRun(const std::string& folder, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {KORVANTE_CLI, "convert"});
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (::posix_spawn(&pid_, KORVANTE_CLI, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  // Sends signal and returns the exit status, or 128 + the signal that ended it.
  int Stop(int signal) {
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  std::string err() const {
    std::ifstream in(errPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool started() const { return pid_ > 0; }

 private:
  std::string errPath() const { return log_.path() + "/err"; }
  TempDir log_;
  pid_t pid_ = -1;
};

// Waits until path holds expected, for at most ten seconds.
bool WaitFor(const std::string& path, const std::string& expected) {
  for (int i = 0; i < 10000; ++i) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (text.str() == expected) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

class ManyFiles : public ConvertSafety {
 protected:
  static constexpr int kFiles = 3000;
  static std::string Name(int i) { return "src/f" + std::to_string(10000 + i) + ".nat"; }
  void SetUp() override {
    ConvertSafety::SetUp();
    for (int i = 0; i < kFiles; ++i) dir_.Write(Name(i), kProgram);
  }
  // Every file original or wholly converted, some of each, and nothing temporary.
  void ExpectEachFileWholeAndSomeLeft(const std::string& folder, const std::string& prefix) {
    int converted = 0, original = 0;
    for (int i = 0; i < kFiles; ++i) {
      std::string path = dir_.PathOf(prefix + Name(i).substr(4));
      if (!fs::exists(path)) {
        ++original;
        continue;
      }
      std::string text = dir_.Read(prefix + Name(i).substr(4));
      if (text == kConverted) ++converted;
      else if (text == kProgram) ++original;
      else ADD_FAILURE() << path << " is neither: " << text;
    }
    EXPECT_GT(converted, 0);
    EXPECT_GT(original, 0) << "the run ended before the signal";
    EXPECT_FALSE(HasTemporaryFile(folder));
  }
};

class StoppedRun : public ManyFiles, public ::testing::WithParamInterface<int> {};

TEST_P(StoppedRun, InPlaceEndsCleanlyWithASummary) {
  BackgroundRun run(dir_.path(), {"-i", "-j", "2", "-t", "t.tpl", "src"});
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(WaitFor(dir_.PathOf(Name(0)), kConverted));
  const int signal = GetParam();

  EXPECT_EQ(run.Stop(signal), 128 + signal);
  const std::string name = signal == SIGINT ? "SIGINT" : "SIGTERM";
  EXPECT_TRUE(Contains(run.err(), "korvante-cli: stopped by " + name + " after ")) << run.err();
  EXPECT_TRUE(Contains(run.err(), "the others are left as they were\n")) << run.err();
  ExpectEachFileWholeAndSomeLeft(dir_.PathOf("src"), "src/");
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedRun, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGINT ? "Int" : "Term"; });

// A run holds few descriptors however many files it writes or replaces: with room for
// only sixteen open at once, two jobs still convert every file, in place and into a
// folder, new or replacing the results of a run before.
TEST_F(ManyFiles, SixteenOpenFilesAreEnoughForAnyNumberOfFiles) {
  auto runWithFewFiles = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {KORVANTE_CLI, "convert", "-q", "-j", "2", "-t", "t.tpl"});
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::string errPath = dir_.PathOf("err");
    pid_t child = ::fork();
    if (child == 0) {
      int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      rlimit few{16, 16};
      if (::chdir(dir_.path().c_str()) != 0 || err < 0 || ::dup2(err, 2) < 0 ||
          ::close_range(3, ~0u, 0) != 0 || ::setrlimit(RLIMIT_NOFILE, &few) != 0)
        ::_exit(100);
      ::execv(KORVANTE_CLI, argv.data());
      ::_exit(101);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  };
  fs::create_directory(dir_.PathOf("out"));

  EXPECT_EQ(runWithFewFiles({"-o", "out", "src"}), 0) << dir_.Read("err");
  EXPECT_EQ(runWithFewFiles({"-o", "out", "src"}), 0) << dir_.Read("err");
  EXPECT_EQ(runWithFewFiles({"-i", "src"}), 0) << dir_.Read("err");

  for (int i = 0; i < kFiles; ++i) {
    ASSERT_EQ(dir_.Read(Name(i)), kConverted) << Name(i);
    ASSERT_EQ(dir_.Read("out/" + Name(i).substr(4)), kConverted) << Name(i);
  }
}

// Results into a folder pass through unnamed files: even SIGKILL leaves no debris and
// no half-written result.
TEST_F(ManyFiles, KilledWritingIntoAFolderLeavesNoTemporaryAndNoPartResult) {
  fs::create_directory(dir_.PathOf("out"));
  int unnamed = ::open(dir_.PathOf("out").c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (unnamed < 0) GTEST_SKIP() << "this file system has no unnamed files (O_TMPFILE)";
  ::close(unnamed);
  BackgroundRun run(dir_.path(), {"-o", "out", "-j", "2", "-t", "t.tpl", "src"});
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(WaitFor(dir_.PathOf("out/f10000.nat"), kConverted));
  EXPECT_EQ(run.Stop(SIGKILL), 128 + SIGKILL);
  ExpectEachFileWholeAndSomeLeft(dir_.PathOf("out"), "out/");
}

}  // namespace
}  // namespace korvante
