// The fixed-pitch font of the source view, the grid and the label editor.
#pragma once

#include <QFont>

namespace korvante {

// "Courier New" at pixels when it is installed, else the system's fixed font at that size.
QFont FixedFont(int pixels);

}  // namespace korvante
