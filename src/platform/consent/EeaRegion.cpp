/*
 * Derives a country code from the POSIX locale variables and looks it up in a fixed list of EEA
 * members. SystemCountry picks the variable, CountryOfLocale cuts the code out of it, and Check
 * takes that code and answers Unknown for the empty text that stands for no country.
 */
#include "platform/consent/EeaRegion.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace twinspot::EeaRegion {
namespace {

// The EU members with Iceland, Liechtenstein and Norway.
constexpr std::array<std::string_view, 30> EEA_COUNTRIES{
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT",
    "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO"};

// The cast is needed because isalpha is undefined for negative char values.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

std::string Upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return out;
}

} // namespace

std::string CountryOfLocale(std::string_view locale) {
    const std::size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos) {
        return {};
    }
    const std::string_view rest = locale.substr(underscore + 1);
    // Without a suffix, as in "pt_BR", end is npos and substr takes the whole rest.
    const std::size_t end = rest.find_first_of(".@");
    const std::string_view country = rest.substr(0, end);
    if (country.size() != 2 || !IsLetter(country[0]) || !IsLetter(country[1])) {
        return {};
    }
    return Upper(country);
}

std::string SystemCountry() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            // The first non-empty variable decides even if it names no country: LC_ALL=C with
            // LANG=de_DE gives an empty result.
            return CountryOfLocale(value);
        }
    }
    return {};
}

EeaAnswer Check(std::string_view country) {
    if (country.size() != 2 || !IsLetter(country[0]) || !IsLetter(country[1])) {
        return EeaAnswer::Unknown;
    }
    // The list is upper case, so "de" must become "DE" to be found.
    const std::string code = Upper(country);
    const bool inEea = std::find(EEA_COUNTRIES.begin(), EEA_COUNTRIES.end(), code) != EEA_COUNTRIES.end();
    return inEea ? EeaAnswer::InEea : EeaAnswer::NotInEea;
}

} // namespace twinspot::EeaRegion
