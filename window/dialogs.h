// Dialogs: every question, message and platform service a command needs from the user
// interface. The window implements it with Qt, the tests with a script, and the
// command line with a non-interactive one.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korvante {

struct FileFilter {
  std::string description;  // "Any file (*.*)"
  std::string pattern;      // "*.*"
};

// What a file dialog chooses; each kind opens in the folder last used for it.
enum class FileKind { Source, Template };

struct FileDialogOptions {
  FileKind kind = FileKind::Source;
  std::string title = "Select/Create file";
  std::vector<FileFilter> filters{{"Any file (*.*)", "*.*"}};
  std::string defaultExtension;  // added to a chosen name that has none
  bool saving = false;           // the chosen file is written: the dialog offers Save, not Open
};

struct KeyState {
  bool shift = false;
  bool ctrl = false;
};

// The answer to the question before unsaved conversions would be thrown away.
enum class SaveChoice { Save, Discard, Cancel };

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // The chosen path, or nothing when the user cancels. A name that does not exist is
  // accepted only after the user agreed to create it.
  virtual std::optional<std::string> ChooseFile(const FileDialogOptions& options) = 0;
  // A folder, or nothing when cancelled; each caption opens in the folder last chosen
  // under it.
  virtual std::optional<std::string> ChooseDirectory(const std::string& caption) = 0;
  // A message box with an OK button.
  virtual void Message(const std::string& text, const std::string& caption) = 0;
  // A message box with OK and Cancel; true for OK.
  virtual bool Confirm(const std::string& text, const std::string& caption) = 0;
  // The standard question with Save, Discard and Cancel.
  virtual SaveChoice AskToSave(const std::string& text, const std::string& caption) = 0;
  // The box in which an error that ended a command is shown.
  virtual void ShowError(const std::string& text) = 0;
  // Lets pending events be processed, user input aside.
  virtual void ProcessPendingEvents() = 0;
  virtual void SetBusyCursor(bool busy) = 0;
  virtual KeyState Keys() = 0;
};

}  // namespace korvante
