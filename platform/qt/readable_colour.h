// Colours that read well on whatever background the desktop's palette gives. A colour
// that marks text is used as it is on a light background; on a dark one it turns into the
// least lighter tone of its hue that stands out from the background as much as body text
// must: a contrast of 4.5 to 1, measured by relative luminance as WCAG defines it.
#pragma once

#include <QColor>

namespace korvante {

inline constexpr double kReadableContrast = 4.5;

// 0 for black to 1 for white.
double RelativeLuminance(const QColor& colour);
// (lighter + 0.05) / (darker + 0.05): 1 for two equal colours, 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);
// A background on which white text stands out more than black text.
bool IsDark(const QColor& background);
// colour on a light background. On a dark one, colour when it reaches kReadableContrast
// there, else it with its lightness raised, hue and saturation kept, just far enough.
QColor ReadableOn(const QColor& colour, const QColor& background);

}  // namespace korvante
