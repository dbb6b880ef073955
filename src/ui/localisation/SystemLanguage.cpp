/*
 * Derives a language from locale names in the environment and keeps it as an integer preference. A
 * stored choice wins: the environment is read only while the preference is absent.
 */
#include "ui/localisation/SystemLanguage.h"

#include <cstdlib>

#include "engine/prefs/PlayerPrefs.h"
#include "ui/localisation/LocalisationManager.h"

namespace twinspot::SystemLanguage {

Language FromLocale(std::string_view locale) {
    // The language is the part before the territory, codeset and modifier: "ru" of "ru_RU.UTF-8@euro".
    const std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
    // The match is exact and case-sensitive, so "ru-RU" gives Russian while "RU" gives English.
    return language == "ru" ? Language::Russian : Language::English;
}

Language FromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return FromLocale(value);
        }
    }
    return Language::English;
}

Language StoreIfUnset(PlayerPrefs& prefs) {
    if (!prefs.HasKey(LocalisationManager::LANGUAGE_PREF_NAME)) {
        prefs.SetInt(LocalisationManager::LANGUAGE_PREF_NAME, static_cast<std::int32_t>(FromEnvironment()));
    }
    // Read back even when just written, so a stored index that fits no language also ends as
    // English.
    const std::int32_t stored = prefs.GetInt(LocalisationManager::LANGUAGE_PREF_NAME, 0);
    return LanguageFromIndex(stored).value_or(Language::English);
}

} // namespace twinspot::SystemLanguage
