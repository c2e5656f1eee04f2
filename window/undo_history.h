// UndoHistory: the steps the window can undo and redo. Each step holds what a command
// changed of the conversion (the text with its colours, the grid, the labels) as it stood
// on the other side of the command, and where the view stood. The history is bounded by
// the memory its steps take and by their number, and knows whether the conversion stands
// where it was last loaded or saved.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "model/conversion.h"

namespace korvante {

// The parts of a conversion that a command of the window changes.
struct ConversionSnapshot {
  TextLines lines;
  StringGrid refGrid;
  LabelList existingLabels;
  Position caret = 0;
  int firstVisibleLine = 0;
  std::size_t bytes = 0;  // about what it takes in memory
};

class UndoHistory {
 public:
  // Older steps are let go beyond these; the newest step is always kept.
  static constexpr std::size_t kMemoryLimit = std::size_t{128} << 20;
  static constexpr std::size_t kStepLimit = 100;

  // A command named name changed the conversion from before: a new step, and nothing
  // left to redo.
  void Record(std::string name, ConversionSnapshot before);
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The command the next Undo or Redo takes back or makes again.
  const std::string& UndoName() const { return undo_.back().name; }
  const std::string& RedoName() const { return redo_.back().name; }
  // The conversion before the last step; current becomes what its Redo brings back.
  ConversionSnapshot Undo(ConversionSnapshot current);
  // The conversion after the step last undone; current becomes what its Undo brings back.
  ConversionSnapshot Redo(ConversionSnapshot current);

  // A load or Clear: no steps, and the conversion stands as loaded.
  void Clear();
  // The conversion was saved as it stands.
  void MarkSaved() { saved_ = undo_.size(); }
  // Whether the conversion differs from the one loaded or last saved.
  bool Modified() const { return saved_ != undo_.size(); }
  std::size_t Bytes() const { return bytes_; }
  std::size_t Steps() const { return undo_.size() + redo_.size(); }
  std::size_t UndoSteps() const { return undo_.size(); }

 private:
  struct Step {
    std::string name;
    ConversionSnapshot state;
  };
  void DropOldest();

  std::deque<Step> undo_;
  std::vector<Step> redo_;
  std::size_t bytes_ = 0;
  // The number of undo steps at the saved state; none when it can no longer be reached.
  std::optional<std::size_t> saved_ = 0;
};

}  // namespace korvante
