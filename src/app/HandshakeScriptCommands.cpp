/*
 * Registers the waitfile command as two callbacks: the first checks the arguments and stores the
 * path in the command, the second runs frames until that path exists. The wait is counted in
 * frames, not in wall time.
 */
#include "app/HandshakeScriptCommands.h"

#include <cmath>
#include <filesystem>
#include <string>

#include "core/log/Log.h"
#include "engine/headless/ScriptCommand.h"
#include "engine/headless/ScriptCommandRegistry.h"
#include "engine/headless/ScriptRunner.h"

namespace twinspot {

void HandshakeScriptCommands::Register(ScriptCommandRegistry& registry) {
    registry.Add("waitfile",
                 {[](const ScriptArguments& arguments, ScriptCommand& command, std::string& error) {
                      if (!arguments.Expect(1, "PATH", error)) {
                          return false;
                      }
                      command.text = arguments[1];
                      return true;
                  },
                  [](const ScriptCommand& command, IScriptSteps& steps, const std::string& where, std::string& error) {
                      const long limit = std::lround(WAIT_LIMIT_SECONDS * ScriptRunner::FRAMES_PER_SECOND);
                      // At 60 frames per second, say, the limit would be 7200 frames. The check
                      // comes before the frame, so a file that is already there costs none and is
                      // logged as 0 frames.
                      for (long frame = 0; frame <= limit; ++frame) {
                          std::error_code failure;
                          // With an error code the check does not throw; a failed look counts as
                          // not there yet.
                          if (std::filesystem::exists(command.text, failure)) {
                              Log::Info("Script", "waitfile " + command.text + " after " + std::to_string(frame) +
                                                      " frames");
                              return true;
                          }
                          steps.RunFrame();
                      }
                      error = where + ": '" + command.text + "' did not appear";
                      return false;
                  }});
}

} // namespace twinspot
