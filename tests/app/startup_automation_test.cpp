/*
 * Exercises program start-up against a Workspace and scripted dialogs, with no real window. Each
 * test fills a temporary folder that is also the current directory, then Start writes the settings
 * and calls CreateMainWindow followed by FormActivate on the same workspace. What the sequence did
 * is then read from three places: the workspace's text, templates and controls, the messages and
 * errors the dialogs recorded, and the files left on disk. The disk is checked separately because
 * text converted in memory and text saved are different outcomes here.
 */
#include "app/startup_automation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "app/main_window_commands.h"
#include "platform/files.h"
#include "saving/saving.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/workspace_fixture.h"

namespace korvante {
namespace {

// The LOOP refers to the FIND by line number, so a conversion has to change both lines: the
// template in SetUp gives F001. as the label and (0100) becomes (F001.).
const std::vector<std::string> kSource = {"0100 FIND EMPLOYEES", "0200 LOOP (0100)"};
const std::string kConverted = CrLf({"0100 F001. FIND EMPLOYEES", "0200 LOOP (F001.)"});

// Runs the start-up sequence in a fresh working directory holding the given settings.
class StartUp : public ::testing::Test {
 protected:
  // The old directory is noted before the change, since the settings and start-up files are then
  // given by bare name and must resolve inside dir_.
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    dir_.Write("templates.txt", "LABEL(FIND)=F<SEQ3>.\r\n");
    dir_.Write("source.txt", CrLf(kSource));
  }
  // Runs before the fixture's members are destroyed, so the process has left the temporary folder
  // by the time dir_ goes.
  void TearDown() override { std::filesystem::current_path(previous_); }

  // Empty settings write no file at all, which is how a test runs without KORVANTE.INI or with one
  // it has prepared itself.
  void Start(const std::string& startupFile, const std::string& settings) {
    if (!settings.empty()) dir_.Write("KORVANTE.INI", settings);
    CreateMainWindow(ws_, startupFile);
    FormActivate(ws_, dialogs_);
  }

  TempDir dir_;
  std::filesystem::path previous_;
  Workspace ws_;
  ScriptedDialogs dialogs_;
};

// 77 is the line length threshold that holds when no settings give one.
TEST_F(StartUp, WithoutSettingsFileLoadsOnlyTheStartUpFile) {
  Start("source.txt", "");
  EXPECT_EQ(ws_.conversion.sourceText.Text(), CrLf(kSource));
  EXPECT_TRUE(ws_.conversion.templateTable.Empty());
  EXPECT_EQ(ws_.conversion.lineLengthThreshold, 77);
  EXPECT_FALSE(ws_.automaticSave);
  EXPECT_TRUE(ws_.controls.fileAutomate.enabled);
  EXPECT_EQ(ws_.controls.caption, kCaptionPlain);
}

// The keys come in mixed case and the values as both Y and Yes, so this also fixes how loosely the
// settings are read. The result is looked for in source.txt itself: the automatic save writes over
// the start-up file.
TEST_F(StartUp, ConvertsSavesAndClosesWhenBothAutomaticKeysAreSet) {
  Start("source.txt",
        "threshold=90\r\nAUTOMATEDEFAULTTEMPLATES=Y\r\nAutomaticSave=Yes\r\nDEFAULTTEMPLATEFILE=templates.txt\r\n");
  EXPECT_EQ(dir_.Read("source.txt"), kConverted);
  EXPECT_TRUE(ws_.controls.closeRequested);
  EXPECT_EQ(ws_.conversion.lineLengthThreshold, 90);
  EXPECT_EQ(ws_.controls.caption, kCaptionTemplates);
  EXPECT_TRUE(dialogs_.messages.empty());
}

// The text in the workspace is converted while the file keeps its old content, which separates
// applying from saving. The settings end their lines with LF alone here, and with CR LF in the
// test before.
TEST_F(StartUp, AppliesWithoutSavingWhenOnlyTheTemplatesAreAutomatic) {
  Start("source.txt", "AUTOMATEDEFAULTTEMPLATES=Y\nDEFAULTTEMPLATEFILE=templates.txt\n");
  EXPECT_EQ(ws_.conversion.sourceText.Text(), kConverted);
  EXPECT_EQ(dir_.Read("source.txt"), CrLf(kSource));
  EXPECT_FALSE(ws_.controls.closeRequested);
  EXPECT_TRUE(ws_.controls.fileAutomate.enabled);
}

// The one template is loaded, as the count shows, but not applied.
TEST_F(StartUp, WithATemplateFileButNoAutomationDisablesAutomateForAStartUpFile) {
  Start("source.txt", "DEFAULTTEMPLATEFILE=templates.txt\n");
  EXPECT_EQ(ws_.conversion.sourceText.Text(), CrLf(kSource));
  EXPECT_FALSE(ws_.controls.fileAutomate.enabled);
  EXPECT_EQ(ws_.conversion.templateTable.Count(), 1);
}

// Both automatic keys are set, yet with no source there is nothing to save and no request to
// close.
TEST_F(StartUp, WithoutAStartUpFileOnlyLoadsTheTemplates) {
  Start("", "AUTOMATEDEFAULTTEMPLATES=Y\nAUTOMATICSAVE=Y\nDEFAULTTEMPLATEFILE=templates.txt\n");
  EXPECT_EQ(ws_.controls.caption, kCaptionTemplates);
  EXPECT_TRUE(ws_.controls.fileAutomate.enabled);
  EXPECT_FALSE(ws_.controls.closeRequested);
}

// The second line lacks its "=". The valid first line is dropped with it, so a template file
// counts as a whole or not at all.
TEST_F(StartUp, AFaultyTemplateFileLeavesTheProgramWithoutTemplates) {
  dir_.Write("templates.txt", "LABEL(FIND)=F<SEQ3>.\nLABEL(READ)R<SEQ2>.\n");
  Start("source.txt", "AUTOMATEDEFAULTTEMPLATES=Y\nDEFAULTTEMPLATEFILE=templates.txt\n");
  EXPECT_TRUE(ws_.conversion.templateTable.Empty());
  EXPECT_TRUE(ws_.conversion.templateLines.empty());
  EXPECT_EQ(ws_.controls.caption, kCaptionPlain);
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(ws_.conversion.sourceText.Text(), CrLf(kSource));
}

// A default template file that names no ordinary file, as a missing one, one whose name
// goes on after a NUL byte (no file name holds one), a folder, a FIFO or a device, is
// named in one error with the reason; the program runs without templates.
struct UnusableCase {
  // Becomes the end of the test's name, so it must be unique and hold letters, digits or
  // underscores.
  std::string name;
  std::string setting;
  // The middle of the expected message; the test adds the words before and after it.
  std::string error;
};

// StartUp already derives from ::testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class UnusableTemplateFile : public StartUp, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableTemplateFile, IsNamedAndTheProgramRunsWithoutTemplates) {
  // The FIFO and the folder are made for every case, though just one case names each.
  ASSERT_EQ(::mkfifo(dir_.PathOf("fifo").c_str(), 0644), 0);
  std::filesystem::create_directory(dir_.PathOf("tpls"));
  // The setting is joined as a std::string, so a NUL byte inside it reaches the file instead of
  // ending the text.
  Start("source.txt", "AUTOMATEDEFAULTTEMPLATES=Y\nAUTOMATICSAVE=Y\nDEFAULTTEMPLATEFILE=" + GetParam().setting + "\n");
  EXPECT_TRUE(ws_.conversion.templateTable.Empty());
  EXPECT_EQ(ws_.controls.caption, kCaptionPlain);
  EXPECT_TRUE(dialogs_.messages.empty());
  // Comparing the whole list also shows that no second error follows.
  EXPECT_EQ(dialogs_.errors, std::vector<std::string>{"KORVANTE.INI: the default template file " + GetParam().error +
                                                      "; no templates are used"});
  EXPECT_EQ(ws_.conversion.sourceText.Text(), CrLf(kSource));
  // Automatic saving is on, but without templates the file stays as it was.
  EXPECT_EQ(dir_.Read("source.txt"), CrLf(kSource));
  EXPECT_FALSE(ws_.controls.closeRequested);
}

const std::string kNotOrdinary = "is not an ordinary file (a device, FIFO or socket is never read)";
// The lengths are given because a plain literal would stop at its NUL: "templates.txt" is 13
// characters, and with the NUL and ".old" makes 18. Expected names are in capitals where no such
// entry was found, and in their own spelling where one was.
INSTANTIATE_TEST_SUITE_P(
    Paths, UnusableTemplateFile,
    ::testing::Values(UnusableCase{"Missing", "missing.txt", "MISSING.TXT does not exist"},
                      UnusableCase{"NulInside", std::string("templates.txt\0.old", 18),
                                   "TEMPLATES.TXT\\0.OLD holds a NUL byte, which no file name can hold"},
                      UnusableCase{"NulFirst", std::string("\0/templates.txt", 15),
                                   "\\0/TEMPLATES.TXT holds a NUL byte, which no file name can hold"},
                      UnusableCase{"Folder", "tpls", "tpls is a folder"},
                      UnusableCase{"Fifo", "fifo", "fifo " + kNotOrdinary},
                      UnusableCase{"Device", "/dev/zero", "/dev/zero " + kNotOrdinary}),
    [](const auto& info) { return info.param.name; });

// A settings file that is there but cannot be read is named with the reason, and nothing
// of it is used; the start-up file stays loaded.
TEST_F(StartUp, ASettingsFileThatCannotBeReadIsNamedAndNothingOfItUsed) {
  struct Case {
    std::function<void()> make;
    std::string error;
  };
  // A link that points to itself can never be resolved, which gives the second error.
  for (const auto& c : {Case{[] { std::filesystem::create_directory("KORVANTE.INI"); },
                             "KORVANTE.INI: a folder, not a settings file; its settings are not used"},
                        Case{[] { std::filesystem::create_symlink("KORVANTE.INI", "KORVANTE.INI"); },
                             "KORVANTE.INI: Too many levels of symbolic links; its settings are not used"}}) {
    // Clears what the previous case made, since neither a folder nor a link can be created over
    // it. A link is removed itself, not followed.
    std::filesystem::remove_all("KORVANTE.INI");
    c.make();
    // Fresh objects keep the errors and text of one case out of the next.
    ws_ = Workspace();
    dialogs_ = ScriptedDialogs();
    Start("source.txt", "");
    EXPECT_EQ(dialogs_.errors, std::vector<std::string>{c.error});
    EXPECT_EQ(ws_.conversion.sourceText.Text(), CrLf(kSource));
    EXPECT_TRUE(ws_.conversion.templateTable.Empty());
    EXPECT_EQ(ws_.conversion.lineLengthThreshold, 77);
  }
}

// With no blank after 0100 the source does not count as numbered, and the file must keep its bytes
// although both automatic keys are set.
TEST_F(StartUp, NeverSavesAStartUpFileThatWasNotShown) {
  const std::string unnumbered = "0100READ X\r\n0200 LOOP (0100)\r\n";
  dir_.Write("source.txt", unnumbered);
  Start("source.txt", "AUTOMATEDEFAULTTEMPLATES=Y\nAUTOMATICSAVE=Y\nDEFAULTTEMPLATEFILE=templates.txt\n");
  EXPECT_EQ(dir_.Read("source.txt"), unnumbered);
  EXPECT_FALSE(ws_.controls.closeRequested);
}

// The error leaves Start as an exception, and the template file named in the settings has not been
// loaded by then.
TEST_F(StartUp, AnUnreadableStartUpFileSkipsTheAutomation) {
  std::filesystem::create_directory("folder");
  EXPECT_THROW(Start("folder", "DEFAULTTEMPLATEFILE=templates.txt\n"), FileError);
  EXPECT_TRUE(ws_.conversion.templateTable.Empty());
  EXPECT_FALSE(ws_.controls.loadButton.visible);
  EXPECT_FALSE(ws_.controls.fileClear.enabled);
  EXPECT_FALSE(ws_.controls.saveButton.visible);
}

// A start-up file that cannot be loaded leaves Save with nothing to write over it.
TEST_F(StartUp, AStartUpFileThatFailsToLoadIsNeverWrittenOver) {
  const std::string huge = dir_.Write("huge.nat", "");
  // The cast comes before the shift because 100 << 30 does not fit in an int.
  std::filesystem::resize_file(huge, std::uintmax_t{100} << 30);  // sparse
  EXPECT_THROW(Start("huge.nat", ""), FileError);
  EXPECT_FALSE(ws_.controls.saveButton.enabled || ws_.controls.saveButton.visible);
  EXPECT_FALSE(ws_.controls.fileSaveAs.enabled);
  // Calls the handler directly, past the disabled button, so the handler itself must refuse to
  // write.
  SaveButtonClick(ws_, dialogs_);
  EXPECT_EQ(std::filesystem::file_size(huge), std::uintmax_t{100} << 30);
  EXPECT_FALSE(ws_.controls.closeRequested);
}

// The automatic save stops at no box for a source it could not show, and writes nothing.
TEST_F(StartUp, TheAutomaticSaveSkipsASourceThatWasNotShown) {
  dir_.Write("plain.txt", "0100FIND EMPLOYEES\n");
  Start("plain.txt", "AUTOMATEDEFAULTTEMPLATES=Y\r\nAUTOMATICSAVE=Y\r\nDEFAULTTEMPLATEFILE=templates.txt\r\n");
  EXPECT_EQ(dir_.Read("plain.txt"), "0100FIND EMPLOYEES\n");
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_FALSE(ws_.controls.closeRequested);
}

}  // namespace
}  // namespace korvante
