// MirroringDialogs: the Dialogs the main window gives its commands. Before any box or
// question comes up, the window shows the workspace as it stands, so that the user sees
// the state a box speaks of (the editor already closed behind an overflow warning, the
// file a batch warning is about, the start-up state behind an error).
#pragma once

#include <functional>
#include <utility>

#include "window/dialogs.h"

namespace korvante {

class MirroringDialogs : public Dialogs {
 public:
  MirroringDialogs(Dialogs& boxes, std::function<void()> mirror)
      : boxes_(boxes), mirror_(std::move(mirror)) {}

  std::optional<std::string> ChooseFile(const FileDialogOptions& options) override {
    mirror_();
    return boxes_.ChooseFile(options);
  }
  std::optional<std::string> ChooseDirectory(const std::string& caption) override {
    mirror_();
    return boxes_.ChooseDirectory(caption);
  }
  void Message(const std::string& text, const std::string& caption) override {
    mirror_();
    boxes_.Message(text, caption);
  }
  bool Confirm(const std::string& text, const std::string& caption) override {
    mirror_();
    return boxes_.Confirm(text, caption);
  }
  SaveChoice AskToSave(const std::string& text, const std::string& caption) override {
    mirror_();
    return boxes_.AskToSave(text, caption);
  }
  void ShowError(const std::string& text) override {
    mirror_();
    boxes_.ShowError(text);
  }
  void ProcessPendingEvents() override { boxes_.ProcessPendingEvents(); }
  void SetBusyCursor(bool busy) override { boxes_.SetBusyCursor(busy); }
  KeyState Keys() override { return boxes_.Keys(); }

 private:
  Dialogs& boxes_;
  std::function<void()> mirror_;
};

}  // namespace korvante
