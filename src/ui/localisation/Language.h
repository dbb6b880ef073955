#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace twinspot {

// The languages the game is translated into; the value is what the preference "localisation" stores.
enum class Language : std::int32_t {
    English = 0,
    Russian = 1
};

// Every language in enumeration order (the language window lists them so).
inline constexpr std::array<Language, 2> ALL_LANGUAGES{Language::English, Language::Russian};

// "English", "Russian"; raises std::out_of_range for a value outside the enumeration.
std::string_view LanguageName(Language language);

// The language stored as value, or nothing when no language has it.
std::optional<Language> LanguageFromIndex(std::int32_t value);

} // namespace twinspot
