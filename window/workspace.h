// Workspace: the window's state. It holds the conversion the operations change and what
// the window adds to it: the start-up choices, the file being worked on, the statement
// row the label editor acts on, where the view stands and what every control shows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/conversion.h"
#include "platform/file_identity.h"
#include "window/undo_history.h"
#include "window/view_place.h"

namespace korvante {

// A command run by the user shows its messages; one run from code is silent.
enum class Sender { None, User };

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

  ControlState editUndo{"Undo", false};
  ControlState editRedo{"Redo", false};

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

  // The status bar: what the last command did, unless the label typed is refused, then
  // why (empty while it is acceptable or the editor is closed).
  std::string status;
  std::string labelRefusal;

  // Requests the window carries out when it next mirrors the state.
  bool focusLabelEdit = false;
  bool closeRequested = false;
};

struct Workspace {
  Conversion conversion;

  // Start-up
  std::string startupFile;
  bool startedWithFile = false;
  bool automaticSave = false;
  bool automateDefaultTemplates = false;
  std::string defaultTemplateFile;

  std::string currentFileName;
  // CurrentFileName as it was loaded, or as Save last wrote it: Save asks before it
  // writes over a file that another program changed since.
  std::optional<FileIdentity> currentFileAsRead;
  int activeStatementRow = -1;
  ViewPlace view;
  // The commands that changed the source since it was loaded, to undo and redo.
  UndoHistory history;
  WindowControls controls;
};

// The caption tells whether templates are available.
inline void UpdateCaption(Workspace& ws) {
  ws.controls.caption = ws.conversion.templateTable.Empty() ? kCaptionPlain : kCaptionTemplates;
}

}  // namespace korvante
