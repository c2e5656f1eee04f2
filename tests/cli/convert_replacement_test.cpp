// korvante-cli convert replacing files: a replacement keeps the file's ACL and
// attributes, a file another program changed meanwhile is left alone, and a failure of
// any system call of the write is reported for its file, the original kept whole where
// it was not replaced yet.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/file_attributes.h"
#include "support/file_faults.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/workspace_fixture.h"

namespace korvante {
namespace {

namespace fs = std::filesystem;

const char* kTemplates = "LABEL(FIND)=F<SEQ3>.\r\nLABEL(READ)=R<SEQ2>.\r\n";
const std::string kProgram = "0100 FIND EMPLOYEES\n0200 READ CARS\n0300 LOOP (0100) (0200)\n";
const std::string kConverted = CrLf({"0100 F001. FIND EMPLOYEES", "0200 R01. READ CARS", "0300 LOOP (F001.) (R01.)"});
const std::string kChangedMeanwhile = kProgram + "9999 WRITE 'ADDED BY ANOTHER PROGRAM'\n";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.push_back(fs::relative(entry.path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

class ConvertReplacement : public ::testing::Test {
 protected:
  void SetUp() override { dir_.Write("t.tpl", kTemplates); }
  ProgramResult Cli(std::vector<std::string> arguments, const std::vector<std::string>& environment = {}) {
    arguments.insert(arguments.begin(), "convert");
    return RunProgram(KORVANTE_CLI, arguments, dir_.path(), environment);
  }
  TempDir dir_;
};

TEST_F(ConvertReplacement, InPlaceAndOntoAnExistingFileKeepTheAclAndTheAttributes) {
  const std::string source = dir_.Write("a.nat", kProgram);
  const std::string result = dir_.Write("out.nat", "old result\n");
  for (const std::string& path : {source, result}) {
    const std::string problem = GiveSharedAclAndAttributes(path);
    if (!problem.empty()) GTEST_SKIP() << problem;
  }
  const auto attributes = AttributesOf(source);
  ASSERT_EQ(attributes.at("system.posix_acl_access"), SharedAcl());

  auto intoFile = Cli({"-t", "t.tpl", "-o", "out.nat", "a.nat"});
  auto inPlace = Cli({"-t", "t.tpl", "-i", "a.nat"});

  EXPECT_EQ(intoFile.exitCode, 0) << intoFile.err;
  EXPECT_EQ(inPlace.exitCode, 0) << inPlace.err;
  for (const char* name : {"a.nat", "out.nat"}) {
    EXPECT_EQ(dir_.Read(name), kConverted) << name;
    EXPECT_EQ(AttributesOf(dir_.PathOf(name)), attributes) << name;
    struct stat info {};
    ASSERT_EQ(::stat(dir_.PathOf(name).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0660u) << name;  // the group bits show the mask
  }
}

// A system call of the write failing (through a preloaded library), or another program
// changing the file while it is converted: what the run says and leaves.
struct FaultCase {
  const char* name;
  std::string environment;  // KORVANTE_FAULT=CALL:ERROR or KORVANTE_CHANGE_ON_FLUSH=PATH
  std::vector<std::string> arguments;
  int exitCode;
  std::vector<std::string> messages;  // each in stderr
  std::map<std::string, std::string> files;  // all the folder then holds; "" for a folder
  mode_t sourceMode;  // of a.nat afterwards (run as root); it was 02770
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

const std::string kIn = "a.nat: Cannot create file a.nat: ";
const std::string kReplacedNotDurable = " was replaced, but the change may not be durable "
                                        "(its folder could not be flushed: Input/output error)\n";
const std::string kTwoNotDurable = "korvante-cli: 2 files: 0 converted, 0 unchanged, 0 skipped, 0 failed, "
                                   "2 may not be durable; ";

const FaultCase kFaultCases[] = {
    {"OwnerNotSetForAnotherReason", "KORVANTE_FAULT=fchown:EIO", {"-i", "a.nat"}, 2,
     {kIn + "its owner cannot be kept: Input/output error\n"},
     {{"a.nat", kProgram}, {"b.nat", kProgram}}, 02770},
    // A refusal of permission is what a user who may not give the file away meets: the
    // file is his then, without the set-group-ID bit.
    {"OwnerRefused", "KORVANTE_FAULT=fchown:EPERM", {"-i", "a.nat"}, 0, {},
     {{"a.nat", kConverted}, {"b.nat", kProgram}}, 0770},
    {"CloseFails", "KORVANTE_FAULT=close:EIO", {"-i", "a.nat"}, 2, {kIn + "Input/output error\n"},
     {{"a.nat", kProgram}, {"b.nat", kProgram}}, 02770},
    {"CloseFailsForANewFile", "KORVANTE_FAULT=close:EIO", {"-o", "new.nat", "a.nat"}, 2,
     {"a.nat: Cannot create file new.nat: Input/output error\n"},
     {{"a.nat", kProgram}, {"b.nat", kProgram}}, 02770},
    {"CloseFailsIntoAFolder", "KORVANTE_FAULT=close:EIO", {"-o", "out", "a.nat"}, 2,
     {"a.nat: Cannot create file out/a.nat: Input/output error\n"},
     {{"a.nat", kProgram}, {"b.nat", kProgram}, {"out", ""}}, 02770},
    // A single result is durable before the write returns: its folder is flushed.
    {"FolderFlushFailsOverAFile", "KORVANTE_FAULT=fsync-folder:EIO", {"-o", "b.nat", "a.nat"}, 2,
     {"a.nat: b.nat" + kReplacedNotDurable}, {{"a.nat", kProgram}, {"b.nat", kConverted}}, 02770},
    // In place, every file system a file was replaced on is flushed once, at the end.
    {"FinalFlushFailsInPlace", "KORVANTE_FAULT=syncfs:EIO", {"-i", "a.nat", "b.nat"}, 2,
     {"korvante-cli: Cannot flush a.nat to disk: Input/output error; "
      "the 2 files replaced on its file system may not be durable\n",
      kTwoNotDurable},
     {{"a.nat", kConverted}, {"b.nat", kConverted}}, 02770},
    {"FinalFlushFailsForOneFileInPlace", "KORVANTE_FAULT=syncfs:EIO", {"-i", "b.nat"}, 2,
     {"korvante-cli: Cannot flush b.nat to disk: Input/output error; the file replaced may not be durable\n"},
     {{"a.nat", kProgram}, {"b.nat", kConverted}}, 02770},
    {"FinalFlushFailsIntoAFolder", "KORVANTE_FAULT=syncfs:EIO", {"-o", "out", "a.nat", "b.nat"}, 2,
     {"korvante-cli: Cannot flush out to disk: Input/output error; "
      "the 2 results written there may not be durable\n",
      kTwoNotDurable},
     {{"a.nat", kProgram}, {"b.nat", kProgram}, {"out", ""}, {"out/a.nat", kConverted}, {"out/b.nat", kConverted}},
     02770},
    // The line is appended as the writeback of the new text of a.nat starts.
    {"ChangedWhileConverted", "KORVANTE_CHANGE_ON_FLUSH=a.nat", {"-j", "1", "-i", "a.nat", "b.nat"}, 2,
     {"a.nat: changed while it was being converted; left as it is\n",
      "korvante-cli: 2 files: 1 converted, 0 unchanged, 0 skipped, 1 failed; "},
     {{"a.nat", kChangedMeanwhile}, {"b.nat", kConverted}}, 02770},
};

class ConvertUnderFaults : public ConvertReplacement, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ConvertUnderFaults, ReportsTheFileAndLeavesItWholeWhereItWasNotReplaced) {
  const FaultCase& c = GetParam();
  if (::geteuid() != 0 && c.sourceMode != 02770) GTEST_SKIP() << "only root's file goes to another owner";
  const std::vector<std::string> names = {"a.nat", "b.nat"};
  for (const auto& name : names) {
    const std::string path = dir_.Write(name, kProgram);
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(path.c_str(), 1234, 1234), 0);
    }
    ASSERT_EQ(::chmod(path.c_str(), 02770), 0);
  }
  std::vector<std::string> arguments = {"-t", "t.tpl"};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  if (c.files.contains("out")) fs::create_directory(dir_.PathOf("out"));

  auto r = Cli(arguments, {"LD_PRELOAD=" KORVANTE_SYSTEM_CALL_FAULTS, c.environment});

  EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
  for (const auto& message : c.messages) EXPECT_TRUE(Contains(r.err, message)) << r.err;
  if (c.messages.empty()) {
    EXPECT_EQ(r.err, "");
  }
  std::vector<std::string> expectedNames = {"t.tpl"};
  for (const auto& [name, text] : c.files) {
    expectedNames.push_back(name);
    if (!text.empty()) {
      EXPECT_EQ(dir_.Read(name), text) << name;
    }
  }
  std::sort(expectedNames.begin(), expectedNames.end());
  EXPECT_EQ(NamesIn(dir_.path()), expectedNames);  // nothing temporary left either
  struct stat info {};
  ASSERT_EQ(::stat(dir_.PathOf("a.nat").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, c.sourceMode) << std::oct << info.st_mode;
  if (::geteuid() == 0 && c.sourceMode == 02770) {
    EXPECT_EQ(info.st_uid, 1234u);
    EXPECT_EQ(info.st_gid, 1234u);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, ConvertUnderFaults, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In place, the files of each file system are flushed with it, and a flush that fails
// counts the files of its own file system alone.
TEST_F(ConvertReplacement, InPlaceEachFileSystemIsFlushedForItsOwnFiles) {
  fs::create_directory(dir_.PathOf("small"));
  SmallFileSystem small(dir_.PathOf("small"), 1 << 20);
  if (!small.mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root and a system that allows it";
  for (const char* name : {"a.nat", "b.nat", "small/c.nat"}) dir_.Write(name, kProgram);

  auto r = Cli({"-t", "t.tpl", "-j", "1", "-i", "a.nat", "small/c.nat", "b.nat"},
               {"LD_PRELOAD=" KORVANTE_SYSTEM_CALL_FAULTS, "KORVANTE_FAULT=syncfs:EIO"});

  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(Contains(r.err, "korvante-cli: Cannot flush a.nat to disk: Input/output error; "
                              "the 2 files replaced on its file system may not be durable\n"))
      << r.err;
  EXPECT_TRUE(Contains(r.err, "korvante-cli: Cannot flush small/c.nat to disk: Input/output error; "
                              "the file replaced may not be durable\n"))
      << r.err;
  EXPECT_TRUE(Contains(r.err, "3 may not be durable; ")) << r.err;
  for (const char* name : {"a.nat", "b.nat", "small/c.nat"}) EXPECT_EQ(dir_.Read(name), kConverted) << name;
}

}  // namespace
}  // namespace korvante
