#pragma once

#include "app/AppOptions.h"

namespace twinspot {

// Runs the program for parsed options: picks the backend (a window, or headless when asked or when a
// bare start finds no display), builds the scene and drives frames until the script, the frame count,
// the window or the application ends the run. Returns the process exit code.
int RunApp(const AppOptions& options);

} // namespace twinspot
