/*
 * Picks the stored language and loads its table from the path joined with the language name.
 */
#include "startup/StartupTexts.h"

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "ui/localisation/Language.h"

namespace twinspot::StartupTexts {

LocalisationTable Load(const PlayerPrefs* prefs, Addressables& assets, std::string_view path) {
    // Null preferences and a missing key both give index 0; an index with no language becomes
    // English.
    const int stored = prefs != nullptr ? prefs->GetInt(LOCALISATION_KEY, 0) : 0;
    const Language language = LanguageFromIndex(stored).value_or(Language::English);
    LocalisationTable table;
    table.Load(assets, std::string(path) + std::string(LanguageName(language)));
    return table;
}

} // namespace twinspot::StartupTexts
