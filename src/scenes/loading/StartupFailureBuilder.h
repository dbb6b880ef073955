#pragma once

#include <string>

namespace twinspot {

class Button;
class Stage;

// The screen of a game that cannot start (its content or configuration is missing): what is wrong, and a
// button that ends the run. Plain colours and the default font only, since the content may be gone.
namespace StartupFailureBuilder {

// The quit button, for the caller to wire.
Button* Build(Stage& stage, const std::string& message);

} // namespace StartupFailureBuilder
} // namespace twinspot
