// Workspace: the one shared state of a conversion session. The window owns one and
// shows it; the command line makes one per file. Every command works on it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/file_identity.h"
#include "platform/rich_text.h"
#include "platform/case_insensitive_string_map.h"
#include "platform/string_grid.h"
#include "platform/string_list.h"
#include "platform/string_wrapper.h"

namespace korvante {

// A command run by the user shows its messages; one run from code is silent.
enum class Sender { None, User };

// Sorted, case-insensitive, unique labels; an entry found in the source carries a
// wrapper holding the defining line's number.
using LabelList = CaseInsensitiveStringMap<StringWrapper>;
// Templates by statement keyword: unsorted, duplicates allowed, first match wins.
using TemplateList = StringList<StringWrapper>;

// What a control or menu entry shows. The window mirrors these after each command.
struct ControlState {
  std::string caption;  // for the label editor: its text
  bool enabled = true;
  bool visible = true;
};

inline constexpr const char* kCaptionPlain = "Convert Numeric Line References to Labels.";
inline constexpr const char* kCaptionTemplates =
    "Convert Numeric Line References to Labels: Templates available.";

struct WindowControls {
  std::string caption = kCaptionPlain;

  ControlState labelCaption{"Change Label", true, false};
  ControlState labelEdit{"", true, false};
  ControlState applyButton{"Apply", true, false};
  ControlState loadButton{"Load", true, true};
  ControlState saveButton{"Save", false, false};

  ControlState fileLoad{"Load"};
  ControlState fileSave{"Save", false};
  ControlState fileSaveAs{"Save As", false};
  ControlState fileClear{"Clear"};
  ControlState fileThreshold{"Threshold"};
  ControlState fileAutomate{"Automate"};
  ControlState fileExit{"Exit"};

  ControlState actionMenu{"Actions", false};
  ControlState actionEdit{"Edit"};
  ControlState actionGenerate{"Generate"};
  ControlState actionAutomatic{"Automate"};
  ControlState actionSplit{"Split"};
  ControlState actionSplitAll{"Split All"};
  ControlState actionList{"List Labels"};

  ControlState templatesMenu{"Templates"};
  ControlState templatesApply{"Apply"};
  ControlState templatesNew{"New"};
  ControlState templatesModify{"Modify"};
  ControlState templatesOpen{"Open"};

  ControlState popupEdit{"Edit"};
  ControlState popupGenerate{"Generate", false, false};
  ControlState popupAutomatic{"Automatic", false, false};
  ControlState popupSplit{"Split", false, false};

  // Requests the window carries out when it next mirrors the state.
  bool focusLabelEdit = false;
  bool closeRequested = false;
};

struct Workspace {
  // Start-up
  std::string startupFile;
  bool startedWithFile = false;
  bool automaticSave = false;
  bool automateDefaultTemplates = false;
  std::string defaultTemplateFile;
  int lineLengthThreshold = 77;

  // The loaded source
  std::string currentFileName;
  // CurrentFileName as it was loaded, or as Save last wrote it: Save asks before it
  // writes over a file that another program changed since.
  std::optional<FileIdentity> currentFileAsRead;
  std::string firstLineAsRead;  // before the line filter, for the SYSTRANS test
  std::vector<std::string> sourceLines;
  int unnumberedLineCount = 0;  // lines the last load left out: they carry no line number
  int unnumberedTextLineCount = 0;  // those of them that hold more than blanks and control bytes
  bool isSystransFile = false;
  bool isNumberedSource = false;
  RichText sourceText;  // SourceText, the text of the source view

  // Analysis
  LabelList existingLabels;
  int definedLabelCount = 0;
  StringGrid refGrid;
  int referencedStatementCount = 0;

  // Conversion
  int activeStatementRow = -1;
  std::string overflowedLines;

  // Templates
  std::vector<std::string> templateLines;
  TemplateList templateTable;

  WindowControls controls;
};

// The caption tells whether templates are available.
inline void UpdateCaption(Workspace& ws) {
  ws.controls.caption = ws.templateTable.Empty() ? kCaptionPlain : kCaptionTemplates;
}

}  // namespace korvante
