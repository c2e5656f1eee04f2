// korvante-cli convert on Windows: drive letters and backslashes, names beyond ASCII,
// files marked read-only or held open by another program.
#include <windows.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "platform/paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/workspace_fixture.h"

namespace korvante {
namespace {

namespace fs = std::filesystem;

const char* kTemplates = "LABEL(FIND)=F<SEQ3>.\r\n";
const std::string kProgram = CrLf({"0100 FIND EMPLOYEES", "0200 LOOP (0100)"});
const std::string kConverted = CrLf({"0100 F001. FIND EMPLOYEES", "0200 LOOP (F001.)"});

bool HasTemporaryFile(const std::string& folder) {
  for (const auto& entry : fs::recursive_directory_iterator(FilesystemPath(folder)))
    if (PathText(entry.path().filename()).starts_with(".korvante-")) return true;
  return false;
}

class ConvertOnWindows : public ::testing::Test {
 protected:
  void SetUp() override { dir_.Write("t.tpl", kTemplates); }
  ProgramResult Cli(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "convert");
    return RunProgram(KORVANTE_CLI, arguments, dir_.path());
  }
  std::string Backslashed(std::string path) const {
    for (char& c : path)
      if (c == '/') c = '\\';
    return path;
  }
  TempDir dir_;
};

TEST_F(ConvertOnWindows, TakesPathsWithADriveLetterAndBackslashes) {
  const std::string source = Backslashed(dir_.Write("src/p.nat", kProgram));
  ASSERT_EQ(PathRootLength(source), 3u) << source;  // C:\...
  const std::string target = Backslashed(dir_.PathOf("out.nat"));
  auto r = Cli({"-t", Backslashed(dir_.PathOf("t.tpl")), "-o", target, source});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(dir_.Read("out.nat"), kConverted);
  auto inPlace = Cli({"-t", "t.tpl", "-i", source});
  EXPECT_EQ(inPlace.exitCode, 0) << inPlace.err;
  EXPECT_EQ(dir_.Read("src/p.nat"), kConverted);
  EXPECT_FALSE(HasTemporaryFile(dir_.path()));
}

// The tree below a folder given with backslashes is mirrored below the output folder,
// names beyond ASCII as they are.
TEST_F(ConvertOnWindows, MirrorsATreeWithWindowsSeparatorsAndNamesBeyondAscii) {
  const std::string name = "Pr\xc3\xbc" "fung.NSP";
  dir_.Write("src/LIB/" + name, kProgram);
  dir_.Write("src/LIB/SUB/B.NSP", kProgram);
  fs::create_directory(FilesystemPath(dir_.PathOf("out")));
  auto r = Cli({"-t", "t.tpl", "-r", "-o", "out", "src\\LIB"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(dir_.Read("out/" + name), kConverted);
  EXPECT_EQ(dir_.Read("out/SUB/B.NSP"), kConverted);
  EXPECT_TRUE(fs::exists(fs::path(dir_.path()) / "out" / fs::path(L"Pr\u00fcfung.NSP")));
  auto check = Cli({"-t", "t.tpl", "--check", "-r", "src\\LIB"});
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_EQ(check.out, "src\\LIB/" + name + "\nsrc\\LIB/SUB/B.NSP\n");
}

TEST_F(ConvertOnWindows, AReadOnlyFileIsLeftAsItIsAndTheOthersConverted) {
  const std::string kept = dir_.Write("kept.nat", kProgram);
  dir_.Write("other.nat", kProgram);
  ASSERT_TRUE(::SetFileAttributesW(FilesystemPath(kept).c_str(), FILE_ATTRIBUTE_READONLY));
  auto r = Cli({"-t", "t.tpl", "-i", "kept.nat", "other.nat"});
  ::SetFileAttributesW(FilesystemPath(kept).c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("kept.nat: Cannot create file kept.nat: Permission denied\n"), std::string::npos) << r.err;
  EXPECT_EQ(dir_.Read("kept.nat"), kProgram);
  EXPECT_EQ(dir_.Read("other.nat"), kConverted);
  EXPECT_FALSE(HasTemporaryFile(dir_.path()));
}

// This test process holds the file open for reading without letting it be removed or
// replaced, as an editor may: the program reads it, cannot put the result in its place,
// and leaves it whole.
TEST_F(ConvertOnWindows, AFileHeldOpenByAnotherProgramIsLeftWhole) {
  const std::string path = dir_.Write("held.nat", kProgram);
  HANDLE held = ::CreateFileW(FilesystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  auto r = Cli({"-t", "t.tpl", "-i", "held.nat"});
  ::CloseHandle(held);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "held.nat: Cannot create file held.nat: the file is in use by another program\n");
  EXPECT_EQ(dir_.Read("held.nat"), kProgram);
  EXPECT_FALSE(HasTemporaryFile(dir_.path()));
  auto later = Cli({"-t", "t.tpl", "-i", "held.nat"});
  EXPECT_EQ(later.exitCode, 0) << later.err;
  EXPECT_EQ(dir_.Read("held.nat"), kConverted);
}

// Ctrl+Break, sent to the run's own process group: the files being written are
// abandoned, each file is its old self or wholly converted, and the run says so.
// Sending one needs a console, which Wine started without a terminal does not have.
TEST_F(ConvertOnWindows, CtrlBreakStopsTheRunWithEveryFileWhole) {
  std::vector<std::string> names;
  std::string big = "0001 FIND EMPLOYEES\r\n";
  for (int i = 2; i < 3000; ++i) big += std::to_string(10000 + i).substr(1) + " LOOP (0001)\r\n";
  for (int i = 0; i < 200; ++i) names.push_back(dir_.Write("src/" + std::to_string(1000 + i) + ".nat", big));
  std::wstring commandLine = FilesystemPath(KORVANTE_CLI).wstring() + L" convert -j 2 -t t.tpl -i -r src";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(::CreateProcessW(FilesystemPath(KORVANTE_CLI).c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                               CREATE_NEW_PROCESS_GROUP, nullptr, FilesystemPath(dir_.path()).c_str(), &startup,
                               &process));
  ::Sleep(300);
  const bool sent = ::GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, process.dwProcessId) != 0;
  if (!sent) ::TerminateProcess(process.hProcess, 0);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  if (!sent) GTEST_SKIP() << "no console to send Ctrl+Break through (as under Wine without a terminal)";
  EXPECT_EQ(code, 128u + SIGBREAK);
  const std::string converted = "0001 F001. FIND EMPLOYEES\r\n";
  for (const auto& name : names) {
    const std::string text = dir_.Read(name.substr(dir_.path().size() + 1));
    EXPECT_TRUE(text == big || text.starts_with(converted)) << name;
  }
  EXPECT_FALSE(HasTemporaryFile(dir_.path()));
}

}  // namespace
}  // namespace korvante
