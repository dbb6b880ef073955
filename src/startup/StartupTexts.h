#pragma once

#include <string_view>

#include "ui/localisation/LocalisationTable.h"

namespace twinspot {

class Addressables;
class PlayerPrefs;

// The texts the start-up shows before the localisation service exists (and outside the main scene): the
// table of the language stored under the preference key "localisation" (English when absent or unknown).
namespace StartupTexts {

inline constexpr const char* LOCALISATION_KEY = "localisation";
inline constexpr const char* DEFAULT_PATH = "Localisation/";

LocalisationTable Load(const PlayerPrefs* prefs, Addressables& assets, std::string_view path = DEFAULT_PATH);

} // namespace StartupTexts
} // namespace twinspot
