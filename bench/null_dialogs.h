// NullDialogs: a Dialogs that answers nothing and shows nothing, for benchmarks.
#pragma once

#include "platform/dialogs.h"

namespace korvante::bench {

class NullDialogs : public Dialogs {
 public:
  std::optional<std::string> ChooseFile(const FileDialogOptions&) override { return {}; }
  std::optional<std::string> ChooseDirectory(const std::string&) override { return {}; }
  void Message(const std::string&, const std::string&) override {}
  bool Confirm(const std::string&, const std::string&) override { return false; }
  void ShowError(const std::string&) override {}
  void ProcessPendingEvents() override {}
  void SetBusyCursor(bool) override {}
  KeyState Keys() override { return {}; }
};

}  // namespace korvante::bench
