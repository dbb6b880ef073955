/*
 * Checks how a country is taken from a locale name, how a country code is judged against the EEA,
 * and which environment variable supplies the system's country. The first two are table tests; the
 * last changes the process environment, so it works inside a guard object that clears the locale
 * variables and restores them on exit.
 */
#include "platform/consent/EeaRegion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace twinspot {
namespace {

TEST(EeaRegionTest, TheCountryOfALocaleName) {
    // A country is two letters after the underscore, ended by a dot, an at sign or the end of the
    // name, and comes back in upper case: nb_no.utf8 gives NO. en_USA has three letters and de_1E
    // has a digit, so both give no country.
    const struct {
        const char* locale;
        const char* country;
    } cases[] = {
        {"de_DE.UTF-8", "DE"},
        {"fr_FR@euro", "FR"},
        {"nb_no.utf8", "NO"},
        {"en_US", "US"},
        {"ru_RU.KOI8-R", "RU"},
        {"C", ""},
        {"POSIX", ""},
        {"en", ""},
        {"C.UTF-8", ""},
        {"en_USA.UTF-8", ""},
        {"de_1E", ""},
        {"_", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EeaRegion::CountryOfLocale(c.locale), c.country) << c.locale;
    }
}

TEST(EeaRegionTest, MembersAreInTheEeaOthersAreNotAndNonsenseIsUnknown) {
    // Membership is that of the EEA and not the EU, so Norway, Iceland and Liechtenstein are in.
    // Letter case does not matter, and a code that is not two letters is Unknown instead of
    // NotInEea.
    const struct {
        const char* country;
        EeaAnswer answer;
    } cases[] = {
        {"DE", EeaAnswer::InEea},
        {"de", EeaAnswer::InEea},
        {"NO", EeaAnswer::InEea},
        {"IS", EeaAnswer::InEea},
        {"LI", EeaAnswer::InEea},
        {"SE", EeaAnswer::InEea},
        {"US", EeaAnswer::NotInEea},
        {"GB", EeaAnswer::NotInEea},
        {"CH", EeaAnswer::NotInEea},
        {"RU", EeaAnswer::NotInEea},
        {"", EeaAnswer::Unknown},
        {"D", EeaAnswer::Unknown},
        {"DEU", EeaAnswer::Unknown},
        {"1E", EeaAnswer::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EeaRegion::Check(c.country), c.answer) << c.country;
    }
}

// Sets the locale variables for one test and puts the old values back.
class LocaleVariables {
public:
    LocaleVariables() {
        for (int i = 0; i < 3; ++i) {
            // The text is copied before unsetenv, which may invalidate the pointer from getenv. An
            // unset variable is kept as nullopt, so the destructor can tell it from one that was
            // set but empty.
            const char* value = std::getenv(NAMES[i]);
            _saved[i] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
            ::unsetenv(NAMES[i]);
        }
    }
    ~LocaleVariables() {
        for (int i = 0; i < 3; ++i) {
            if (_saved[i]) {
                ::setenv(NAMES[i], _saved[i]->c_str(), 1);
            } else {
                ::unsetenv(NAMES[i]);
            }
        }
    }
    LocaleVariables(const LocaleVariables&) = delete;
    LocaleVariables& operator=(const LocaleVariables&) = delete;

    static constexpr const char* NAMES[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::optional<std::string> _saved[3];
};

TEST(EeaRegionTest, TheSystemCountryFollowsTheLocaleVariablesInOrder) {
    LocaleVariables variables;
    EXPECT_EQ(EeaRegion::SystemCountry(), "");
    ::setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(EeaRegion::SystemCountry(), "DE");
    ::setenv("LC_MESSAGES", "en_US.UTF-8", 1);
    EXPECT_EQ(EeaRegion::SystemCountry(), "US");
    ::setenv("LC_ALL", "", 1);
    EXPECT_EQ(EeaRegion::SystemCountry(), "US") << "an empty variable is skipped";
    ::setenv("LC_ALL", "C", 1);
    // LC_MESSAGES still says en_US and LANG still says de_DE, so an empty answer shows that the
    // search stopped at C and did not fall through.
    EXPECT_EQ(EeaRegion::SystemCountry(), "") << "the first set variable decides, even without a country";
}

} // namespace
} // namespace twinspot
