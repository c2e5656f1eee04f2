/*
 * Plays the user's part in dialogs. A box first runs onBox, then records its text or options; a
 * question then takes the next answer from its own queue, so a test fills the queues beforehand
 * and reads the records afterwards.
 */
#include "support/scripted_dialogs.h"

namespace korvante {

namespace {
template <class T>
T TakeFirst(std::deque<T>& answers, T whenNone) {
  // An empty queue is no error: the caller's whenNone stands for cancelling.
  if (answers.empty()) return whenNone;
  T answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}
}  // namespace

std::optional<std::string> ScriptedDialogs::ChooseFile(const FileDialogOptions& options) {
  // Calling an empty std::function would throw. The hook runs before the question is recorded, so
  // it sees only earlier ones.
  if (onBox) onBox();
  fileQuestions.push_back(options);
  // The type is spelled out because std::nullopt alone would deduce a different T than the queue.
  return TakeFirst<std::optional<std::string>>(fileAnswers, std::nullopt);
}

std::optional<std::string> ScriptedDialogs::ChooseDirectory(const std::string& caption) {
  if (onBox) onBox();
  directoryQuestions.push_back(caption);
  return TakeFirst<std::optional<std::string>>(directoryAnswers, std::nullopt);
}

void ScriptedDialogs::Message(const std::string& text, const std::string& caption) {
  if (onBox) onBox();
  messages.push_back({text, caption});
}

bool ScriptedDialogs::Confirm(const std::string& text, const std::string& caption) {
  if (onBox) onBox();
  messages.push_back({text, caption});
  return TakeFirst(confirmAnswers, false);
}

SaveChoice ScriptedDialogs::AskToSave(const std::string& text, const std::string& caption) {
  if (onBox) onBox();
  saveQuestions.push_back({text, caption});
  return TakeFirst(saveAnswers, SaveChoice::Cancel);
}

void ScriptedDialogs::ShowError(const std::string& text) {
  if (onBox) onBox();
  errors.push_back(text);
}

}  // namespace korvante
