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

namespace {

// Takes the newest step off from and puts current on to under its name: the state the step
// held is what comes back, and the history's size follows the exchange.
template <typename From, typename To>
ConversionSnapshot Exchange(From& from, To& to, ConversionSnapshot current, std::size_t& bytes) {
  auto step = std::move(from.back());
  from.pop_back();
  bytes += current.bytes - step.state.bytes;
  to.push_back({step.name, std::move(current)});
  return std::move(step.state);
}

}  // namespace

ConversionSnapshot UndoHistory::Undo(ConversionSnapshot current) {
  return Exchange(undo_, redo_, std::move(current), bytes_);
}

ConversionSnapshot UndoHistory::Redo(ConversionSnapshot current) {
  return Exchange(redo_, undo_, std::move(current), bytes_);
}

void UndoHistory::Clear() {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
  saved_ = 0;
}

}  // namespace korvante
