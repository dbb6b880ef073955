/*
 * Checks how a locale name becomes one of the game's languages, from a plain string, from the
 * process environment and from a stored preference. The string cases need no setup, while the
 * other tests change real environment variables and so share a fixture that remembers and restores
 * them. The last test also goes through a preferences folder to see which source wins on a second
 * start.
 */
#include "ui/localisation/SystemLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/TempFolder.h"
#include "engine/prefs/PlayerPrefs.h"

namespace twinspot {
namespace {

TEST(SystemLanguage, ALocaleStandsForItsLanguage) {
    struct Case {
        const char* locale;
        Language language;
    };
    // The part before a separator such as _ or - must match as a whole: ru-RU is Russian, while
    // run merely begins with the same letters and falls back to English, as de_DE and the empty
    // string do.
    const Case cases[] = {
        {"ru_RU.UTF-8", Language::Russian},
        {"ru", Language::Russian},
        {"ru_UA", Language::Russian},
        {"ru-RU", Language::Russian},
        {"ru_RU@euro", Language::Russian},
        {"en_US.UTF-8", Language::English},
        {"C", Language::English},
        {"POSIX", Language::English},
        {"", Language::English},
        {"run", Language::English},
        {"de_DE.UTF-8", Language::English},
        {"C.UTF-8", Language::English},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemLanguage::FromLocale(c.locale), c.language) << '"' << c.locale << '"';
    }
}

// Sets the locale variables for one test and puts the machine's back afterwards.
class SystemLanguageEnvironmentTest : public ::testing::Test {
protected:
    static constexpr const char* NAMES[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    SystemLanguageEnvironmentTest() {
        for (std::size_t i = 0; i < 3; ++i) {
            if (const char* value = std::getenv(NAMES[i])) {
                saved[i] = value;
            }
        }
    }
    ~SystemLanguageEnvironmentTest() override {
        for (std::size_t i = 0; i < 3; ++i) {
            Set(NAMES[i], saved[i] ? saved[i]->c_str() : nullptr);
        }
    }
    // A null value removes the variable and an empty string sets it to empty, a difference the
    // order test relies on.
    static void Set(const char* name, const char* value) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    void Locale(const char* all, const char* messages, const char* lang) {
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }
    // Holds nothing for a variable that was unset, so the destructor removes it again instead of
    // leaving an empty one behind.
    std::optional<std::string> saved[3];
};

TEST_F(SystemLanguageEnvironmentTest, TheFirstSetVariableDecidesInTheLibrarysOrder) {
    Locale(nullptr, nullptr, "ru_RU.UTF-8");
    EXPECT_EQ(SystemLanguage::FromEnvironment(), Language::Russian);
    Locale("en_GB.UTF-8", nullptr, "ru_RU.UTF-8");
    EXPECT_EQ(SystemLanguage::FromEnvironment(), Language::English) << "LC_ALL overrides LANG";
    Locale("", "ru_RU.UTF-8", "en_US.UTF-8");
    EXPECT_EQ(SystemLanguage::FromEnvironment(), Language::Russian) << "an empty LC_ALL counts as unset";
    Locale(nullptr, nullptr, nullptr);
    EXPECT_EQ(SystemLanguage::FromEnvironment(), Language::English);
}

TEST_F(SystemLanguageEnvironmentTest, OnlyAFirstStartTakesTheSystemsLanguage) {
    test::TempFolder data;
    Locale(nullptr, nullptr, "ru_RU.UTF-8");
    {
        PlayerPrefs prefs(data.Path());
        EXPECT_EQ(SystemLanguage::StoreIfUnset(prefs), Language::Russian);
        EXPECT_EQ(prefs.GetInt("localisation", -1), 1);
        prefs.SetInt("localisation", 0); // the player chose English later
        prefs.Save();
    }
    // The environment still says Russian here, so English can only come from the 0 saved before
    // the first object went out of scope.
    PlayerPrefs prefs(data.Path());
    EXPECT_EQ(SystemLanguage::StoreIfUnset(prefs), Language::English) << "the player's choice stands";
    EXPECT_EQ(prefs.GetInt("localisation", -1), 0);
}

} // namespace
} // namespace twinspot
