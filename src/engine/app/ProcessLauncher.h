#pragma once

#include <string>
#include <vector>

#include "engine/io/AtomicFile.h"

namespace twinspot {

// Starts a program in the background without a shell: the arguments reach it exactly as given, so
// text inside them is never interpreted. The program runs detached (no zombie is left behind); the
// result says whether it could be started.
class ProcessLauncher {
public:
    // arguments[0] is the program, looked up on PATH when it has no slash.
    static FileResult StartDetached(const std::vector<std::string>& arguments);
};

} // namespace twinspot
