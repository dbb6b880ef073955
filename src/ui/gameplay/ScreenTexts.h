#pragma once

#include <string>
#include <string_view>

namespace twinspot {

class LocalisationManager;

namespace ScreenTexts {

// The key's text in the player's language; without a localisation service the same "@" + key fallback
// that the service gives for a key it lacks.
std::string Localised(const LocalisationManager* manager, std::string_view key);

} // namespace ScreenTexts
} // namespace twinspot
