/*
 * Converts languages to names, throwing for an unknown value, and stored integers to languages,
 * returning nothing instead so the caller can fall back.
 */
#include "ui/localisation/Language.h"

#include <stdexcept>
#include <string>

namespace twinspot {

std::string_view LanguageName(Language language) {
    switch (language) {
    case Language::English:
        return "English";
    case Language::Russian:
        return "Russian";
    }
    throw std::out_of_range("Language: no language has the value " +
                            std::to_string(static_cast<std::int32_t>(language)));
}

std::optional<Language> LanguageFromIndex(std::int32_t value) {
    // Searching the list avoids casting an unknown integer: 1 gives Russian, 2 gives nothing.
    for (const Language language : ALL_LANGUAGES) {
        if (static_cast<std::int32_t>(language) == value) {
            return language;
        }
    }
    return std::nullopt;
}

} // namespace twinspot
