// CliDialogs: the command line's Dialogs. It asks nothing; "WARNING !!" texts go to
// stderr as "FILE: text" (CR LF as LF) the moment they are shown; other messages (the
// SYSTRANS refusal) are left to the command, which reports what it makes of the load.
#pragma once

#include <functional>
#include <string>

#include "platform/dialogs.h"

namespace korvante::cli {

class CliDialogs : public Dialogs {
 public:
  using Emit = std::function<void(const std::string& line)>;
  // file names the source in every line; emit writes one finished line.
  CliDialogs(std::string file, Emit emit) : file_(std::move(file)), emit_(std::move(emit)) {}

  std::optional<std::string> ChooseFile(const FileDialogOptions&) override { return {}; }
  std::optional<std::string> ChooseDirectory(const std::string&) override { return {}; }
  void Message(const std::string& text, const std::string& caption) override;
  bool Confirm(const std::string&, const std::string&) override { return false; }
  void ShowError(const std::string& text) override { ReportBare(text); }
  void ProcessPendingEvents() override {}
  void SetBusyCursor(bool) override {}
  KeyState Keys() override { return {}; }

  // Writes "FILE: text" with each CR LF as LF.
  void Report(const std::string& text);
  // Writes text as it is, for messages that name the file themselves.
  void ReportBare(const std::string& text) { emit_(text + "\n"); }

 private:
  std::string file_;
  Emit emit_;
};

}  // namespace korvante::cli
