// The undo and redo steps, bounded.
#include "window/undo_history.h"

#include <utility>

namespace korvante {

void UndoHistory::Record(std::string name, ConversionSnapshot before) {
  for (const Step& step : redo_) bytes_ -= step.state.bytes;
  redo_.clear();
  // The saved state lay among the steps redo would have brought back.
  if (saved_ && *saved_ > undo_.size()) saved_.reset();
  bytes_ += before.bytes;
  undo_.push_back({std::move(name), std::move(before)});
  while (undo_.size() > 1 && (bytes_ > kMemoryLimit || undo_.size() > kStepLimit)) DropOldest();
}

void UndoHistory::DropOldest() {
  bytes_ -= undo_.front().state.bytes;
  undo_.pop_front();
  if (saved_) saved_ = *saved_ == 0 ? std::nullopt : std::optional<std::size_t>(*saved_ - 1);
}

ConversionSnapshot UndoHistory::Undo(ConversionSnapshot current) {
  Step step = std::move(undo_.back());
  undo_.pop_back();
  bytes_ += current.bytes - step.state.bytes;
  redo_.push_back({step.name, std::move(current)});
  return std::move(step.state);
}

ConversionSnapshot UndoHistory::Redo(ConversionSnapshot current) {
  Step step = std::move(redo_.back());
  redo_.pop_back();
  bytes_ += current.bytes - step.state.bytes;
  undo_.push_back({step.name, std::move(current)});
  return std::move(step.state);
}

void UndoHistory::Clear() {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
  saved_ = 0;
}

}  // namespace korvante
