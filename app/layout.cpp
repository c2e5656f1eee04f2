// ArrangeControls: each setting uses the ones computed before it.
#include "app/layout.h"

#include <algorithm>

namespace korvante {

ControlLayout ArrangeControls(Workspace& ws, int width, int height, Size captionText) {
  ControlLayout l;
  // For a client area of 800 by 600 this is 796 wide and 360 high; the grid below then starts at
  // 364 and is 530 wide and 229 high.
  l.sourceRE = {1, 1, width - 4, height * 3 / 5};
  l.refGrid.left = 1;
  l.refGrid.top = l.sourceRE.height + 4;
  l.refGrid.width = l.sourceRE.width * 2 / 3;
  l.refGrid.height = height - l.refGrid.top - 7;

  l.labelCaption = {l.refGrid.width + 10, l.refGrid.top + 4,
                    std::max(kLabelCaptionWidth, captionText.width),
                    std::max(kLabelCaptionHeight, captionText.height)};
  l.labelEdit = {l.refGrid.width + 10, l.labelCaption.top + l.labelCaption.height + 4,
                 kLabelEditWidth, kLabelEditHeight};
  l.applyButton = {width - kButtonWidth - 16, l.labelEdit.top, kButtonWidth, kButtonHeight};
  l.loadButton = {l.applyButton.left, l.applyButton.top + l.applyButton.height + 16,
                  kButtonWidth, kButtonHeight};

  // Puts the button's bottom edge level with the grid's.
  int saveTop = l.refGrid.top + l.refGrid.height - kButtonHeight;
  if (ws.startedWithFile) {
    // Widened to the left only: at a width of 800 the button runs from 719 to 784, against 735 to
    // 784 without a start-up file.
    l.saveButton = {l.applyButton.left - 16, saveTop, l.applyButton.width + 16, kButtonHeight};
    // The doubled ampersand shows as one; a single one would mark a shortcut key.
    ws.controls.saveButton.caption = "Save && Exit";
    ws.controls.fileSave.caption = "Save && Exit";
  } else {
    l.saveButton = {l.applyButton.left, saveTop, l.applyButton.width, kButtonHeight};
  }
  return l;
}

WindowSize MainWindowSize(int screenWidth, int screenHeight) {
  // Multiplying before dividing matters in integers, where 9 / 10 alone is 0. A 1920 by 1080
  // screen gives 1728 by 972, with a minimum of 1536 by 864.
  return {screenWidth * 9 / 10, screenHeight * 9 / 10, screenWidth * 4 / 5,
          screenHeight * 4 / 5};
}

}  // namespace korvante
