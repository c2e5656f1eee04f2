// The second half of the window's start-up: settings, default templates, and the
// unattended conversion of the start-up file.
#pragma once

#include "window/dialogs.h"
#include "window/workspace.h"

namespace korvante {

// Reads KORVANTE.INI from the working directory when it exists, loads the default
// template file, and with the settings' consent applies the templates to the loaded
// file and saves it (which, with a start-up file, closes the window).
void RunStartupAutomation(Workspace& ws, Dialogs& dialogs);

}  // namespace korvante
