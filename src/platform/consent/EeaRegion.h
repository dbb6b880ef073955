#pragma once

#include <string>
#include <string_view>

namespace twinspot {

// The answer of the check whether the device is in the European Economic Area.
enum class EeaAnswer {
    InEea,
    NotInEea,
    Unknown
};

namespace EeaRegion {

// The two-letter country of a POSIX locale name ("de_DE.UTF-8@euro" gives "DE"), upper case; empty
// when the name carries none ("C", "POSIX", "en").
std::string CountryOfLocale(std::string_view locale);

// The country of the system locale: LC_ALL, then LC_MESSAGES, then LANG, the first that is set and not
// empty. Empty when none names a country.
std::string SystemCountry();

// Whether a country (two letters, any case) belongs to the EEA; an empty or unknown code is Unknown.
EeaAnswer Check(std::string_view country);

} // namespace EeaRegion
} // namespace twinspot
