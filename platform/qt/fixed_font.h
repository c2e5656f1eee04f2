// The fixed-pitch font of the source view, the grid, the label editor and the template text.
#pragma once

#include <QFont>

namespace korvante {

// A font at pixels whose characters truly share one advance, on any machine: "Courier
// New" where it is installed, else the font fontconfig gives for that name (a Courier
// clone where one is installed), else the system's fixed font. Each is taken only when
// "i" and "W" are equally wide, since a font can call itself fixed and not be.
QFont FixedFont(int pixels);

// "i" and "W" have one advance in font.
bool HasOneAdvance(const QFont& font);

}  // namespace korvante
