// Loading a numbered source: read, drop unnumbered lines, collect labels, show, scan.
#pragma once

#include <string>
#include <string_view>

#include "model/conversion.h"

namespace korvante {

inline constexpr const char* kSystransMessage = "Can't handle SYSTRANS files yet";

// A line is kept when, trimmed, it is at least four characters long and its first four
// characters read as an integer of at least 1.
bool PassesLineFilter(std::string_view line);

// What a load says of the lines it left out: "1 line without a line number was left out",
// "2 lines without a line number were left out".
std::string UnnumberedLinesText(int count);

// What a load made of a source: shown, or not shown because it is not a numbered source
// or is a SYSTRANS file.
enum class LoadOutcome { Shown, NotNumbered, Systrans };

// Whether SourceLines stay as loaded or are let go once a source is shown, the text
// alone keeping the bytes.
enum class SourceLinesOnShow { Kept, HandedToText };

// The steps of a load, in the order a load runs them; a caller that shows messages
// shows the SYSTRANS refusal between ShowSource and ScanReferences.
// Keeps a file's bytes and splits them into SourceLines (replacing both), keeping the
// first line as read and dropping the lines the filter refuses; unnumberedLineCount
// counts those, and unnumberedTextLineCount those of them that hold text.
void SetSourceLines(Conversion& conversion, std::string bytes);
// Empties the text and the grid, then the numbered-source test and the text.
LoadOutcome ShowSource(Conversion& conversion, SourceLinesOnShow onShow);

// A whole load of a file's bytes, copied once: SourceLines, the existing labels, the
// text and the reference grid.
LoadOutcome LoadSource(Conversion& conversion, std::string_view bytes);
// The same for bytes handed over, never copied; SourceLines of a shown source are let
// go, the text alone keeping the bytes.
LoadOutcome LoadOwnedSource(Conversion& conversion, std::string bytes);

// No source is shown: nothing was loaded, the load failed, or the source was not
// numbered or was SYSTRANS. Saving then would replace a file with an empty text.
bool IsLoadedButNotShown(const Conversion& conversion);

// No text, no flags, no grid rows, no SourceLines: nothing is shown.
void ClearSource(Conversion& conversion);

}  // namespace korvante
