#pragma once

namespace twinspot {

class ScriptCommandRegistry;

// The run-script command that lets a script meet what happens outside the game: "waitfile PATH" runs
// frames until the file PATH exists (a test creates it once it has changed the world, say started a
// server), and fails the script when none comes within WAIT_FILE_SECONDS of real time.
namespace HandshakeScriptCommands {

inline constexpr double WAIT_FILE_SECONDS = 60.0;

void Register(ScriptCommandRegistry& registry);

} // namespace HandshakeScriptCommands
} // namespace twinspot
