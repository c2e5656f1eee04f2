// How a desktop tells the running window for Korvante's: by the name of its desktop entry
// (the Wayland app id) and by the window icon, the entry's own icon.
#pragma once

namespace korvante {

// Call once the application object exists and before the first window is shown.
void IdentifyToTheDesktop();

}  // namespace korvante
