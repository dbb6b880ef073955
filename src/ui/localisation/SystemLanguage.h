#pragma once

#include <string_view>

#include "ui/localisation/Language.h"

namespace twinspot {

class PlayerPrefs;

// The language of a first start: the system's own when the game has it, English otherwise.
namespace SystemLanguage {

// The language a locale name ("ru_RU.UTF-8", "ru", "en_GB", "C", "") stands for.
Language FromLocale(std::string_view locale);

// The locale of messages as the C library picks it: LC_ALL, then LC_MESSAGES, then LANG, the first
// that is set and not empty.
Language FromEnvironment();

// Stores the system's language under the "localisation" preference unless a language is stored
// already, so that every screen of the first start reads the same choice. The stored language.
Language StoreIfUnset(PlayerPrefs& prefs);

} // namespace SystemLanguage
} // namespace twinspot
