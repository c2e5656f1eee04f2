// ScriptedDialogs: a Dialogs whose answers a test lays out in advance and whose
// messages it records, so every command can run without a person.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "window/dialogs.h"

namespace korvante {

class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    std::string text;
    std::string caption;
  };

  // Answers, taken in order; a question with no answer left counts as cancelled.
  std::deque<std::optional<std::string>> fileAnswers;
  std::deque<std::optional<std::string>> directoryAnswers;
  std::deque<bool> confirmAnswers;
  // Taken by AskToSave; with none left it answers Cancel.
  std::deque<SaveChoice> saveAnswers;
  KeyState keys;
  // Runs as each box or question comes up, before it is answered, so that a test can
  // look at what stands behind it.
  std::function<void()> onBox;

  // What was asked and shown.
  std::vector<FileDialogOptions> fileQuestions;
  std::vector<std::string> directoryQuestions;
  std::vector<Shown> messages;  // message boxes and OK/Cancel questions
  std::vector<Shown> saveQuestions;
  std::vector<std::string> errors;
  int pendingEventRuns = 0;
  bool busy = false;
  int busyChanges = 0;

  std::optional<std::string> ChooseFile(const FileDialogOptions& options) override;
  std::optional<std::string> ChooseDirectory(const std::string& caption) override;
  void Message(const std::string& text, const std::string& caption) override;
  bool Confirm(const std::string& text, const std::string& caption) override;
  SaveChoice AskToSave(const std::string& text, const std::string& caption) override;
  void ShowError(const std::string& text) override;
  void ProcessPendingEvents() override { ++pendingEventRuns; }
  void SetBusyCursor(bool on) override {
    busy = on;
    ++busyChanges;
  }
  KeyState Keys() override { return keys; }
};

}  // namespace korvante
