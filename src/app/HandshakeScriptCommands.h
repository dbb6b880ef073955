#pragma once

namespace twinspot {

class ScriptCommandRegistry;

// Script commands with which a scripted run waits for the world outside it, instead of guessing how long
// that takes: "waitfile PATH" runs frames until the file PATH exists (a test creates it once it has done
// its part, say turned the mouse wheel), and fails the script when it does not appear within two minutes.
class HandshakeScriptCommands {
public:
    static constexpr double WAIT_LIMIT_SECONDS = 120.0;

    static void Register(ScriptCommandRegistry& registry);
};

} // namespace twinspot
