// QtDialogs: the window's questions and messages as Qt dialogs, owned by the active window.
#pragma once

#include "window/dialogs.h"

namespace korvante {

class QtDialogs : public Dialogs {
 public:
  std::optional<std::string> ChooseFile(const FileDialogOptions& options) override;
  std::optional<std::string> ChooseDirectory(const std::string& caption) override;
  void Message(const std::string& text, const std::string& caption) override;
  bool Confirm(const std::string& text, const std::string& caption) override;
  SaveChoice AskToSave(const std::string& text, const std::string& caption) override;
  void ShowError(const std::string& text) override;
  void ProcessPendingEvents() override;
  void SetBusyCursor(bool busy) override;
  KeyState Keys() override;
};

}  // namespace korvante
