// File > Automate: every ordinary file of a folder, converted with the loaded templates.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "window/dialogs.h"
#include "window/workspace.h"

namespace korvante {

// Told before each file: its 1-based number, the number of files and its name.
using BatchProgress = std::function<void(int index, int count, const std::string& name)>;

// How a run went: the files of the source folder, and those written.
struct BatchResult {
  int files = 0;
  int written = 0;
  // The names of the files written without the lines that carry no line number.
  std::vector<std::string> withLinesLeftOut;
};

// Asks for the source and the destination folder, then loads each file of the source
// folder in name order, applies the templates and writes the result under the file's
// own name into the destination (a file not shown is not written). Written back into
// the source folder, a file is checked as Save checks it: when another program changed
// it after it was loaded, the user is asked, and a file he keeps is not written. An
// error ends the run, a failed load leaving nothing shown; the last file stays loaded,
// and Save is offered afterwards only if it was before and that file is shown. Unsaved
// conversions shown before the run are asked about first (MayDiscardChanges); the last
// file, written, stays as converted, with nothing to undo.
BatchResult FileAutomateClick(Workspace& ws, Dialogs& dialogs, const BatchProgress& progress);

}  // namespace korvante
