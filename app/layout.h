// ArrangeControls: where the main window's controls stand for a given client size.
#pragma once

#include "window/workspace.h"

namespace korvante {

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

struct ControlLayout {
  Rect sourceRE, refGrid, labelCaption, labelEdit, applyButton, loadButton, saveButton;
};

inline constexpr int kButtonWidth = 49, kButtonHeight = 25;
inline constexpr int kLabelEditWidth = 89, kLabelEditHeight = 23;
inline constexpr int kLabelCaptionWidth = 79, kLabelCaptionHeight = 13;

struct Size {
  int width = 0, height = 0;
};

// The layout for a client area of width by height. With a start-up file the Save
// button is wider and reads "Save && Exit", as does File > Save. The label editor's
// caption grows to captionText, the size its text needs in the font at hand, and the
// controls below it follow.
ControlLayout ArrangeControls(Workspace& ws, int width, int height, Size captionText = {});

struct WindowSize {
  int width, height, minimumWidth, minimumHeight;
};
// 9/10 of the available screen area, never smaller than 4/5 of it.
WindowSize MainWindowSize(int screenWidth, int screenHeight);

}  // namespace korvante
