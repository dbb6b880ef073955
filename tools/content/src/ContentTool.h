#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace twinspot::content {

constexpr const char* TOOL_VERSION = "twinspot-content 0.1.0";

// The program: parses the arguments (without the program name), runs the command and returns the exit
// code: 0 success, 1 failure of the command, 2 bad arguments.
int RunContentTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace twinspot::content
