/*
 * Tests the manager that picks a language, loads its table and translates keys. Each test works on
 * temporary folders holding the JSON tables and the preferences, so it can prepare files and a
 * stored language before the manager is initialised. A language change arrives as a signal on the
 * bus; it switches the table, informs listeners and is stored for the next start. Unknown
 * languages and unreadable tables must end in a fallback, not in a failure.
 */
#include "ui/localisation/LocalisationManager.h"

#include <gtest/gtest.h>

#include "core/signals/SignalBus.h"
#include "engine/TempFolder.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/assets/Addressables.h"
#include "engine/prefs/PlayerPrefs.h"
#include "ui/localisation/ChangeLanguageSignal.h"

namespace twinspot {
namespace {

// A content folder with both tables (the Russian one lacks a key) and a preference store in a data
// folder, the manager over them.
class LocalisationManagerTest : public ::testing::Test {
protected:
    LocalisationManagerTest() {
        content.WriteFile("Localisation/English.json",
                          R"({"exit.header": "Leave the match?", "round.info": "Round {0} of {1}", "start": "Play"})");
        content.WriteFile("Localisation/Russian.json",
                          R"({"exit.header": "Выйти из матча?", "round.info": "Раунд {0} из {1}"})");
        // Declared before any manager is made on this bus, and before a test fires the signal.
        bus->Declare<ChangeLanguageSignal>();
    }

    // Not part of the constructor, because Initialize reads the stored language and the table.
    // Tests that change either must do so before calling this.
    std::shared_ptr<LocalisationManager> MakeManager() {
        auto manager = std::make_shared<LocalisationManager>(prefs, store, bus);
        manager->Initialize();
        return manager;
    }

    // The folders and the queue come before the store and the preferences, whose initialisers use
    // them.
    test::TempFolder content;
    test::TempFolder data;
    MainThreadQueue queue;
    std::shared_ptr<Addressables> store = std::make_shared<Addressables>(content.Path(), queue);
    std::shared_ptr<PlayerPrefs> prefs = std::make_shared<PlayerPrefs>(data.Path());
    std::shared_ptr<SignalBus> bus = std::make_shared<SignalBus>();
};

TEST_F(LocalisationManagerTest, StartsInEnglishAndTranslatesByKey) {
    const auto manager = MakeManager();
    EXPECT_EQ(manager->CurrentLanguage(), Language::English);
    EXPECT_EQ(manager->GetLocalization("exit.header"), "Leave the match?");
    EXPECT_EQ(manager->GetLocalization("round.info"), "Round {0} of {1}");
    // The path carries no extension, although the table on disk is English.json.
    EXPECT_EQ(manager->PathOf(Language::English), "Localisation/English");
    EXPECT_EQ(manager->PathOf(Language::Russian), "Localisation/Russian");
}

TEST_F(LocalisationManagerTest, AMissingKeyReadsAsAtAndTheKey) {
    const auto manager = MakeManager();
    EXPECT_EQ(manager->GetLocalization("settings.none"), "@settings.none");
    // The fallback is the at sign followed by the key, so an empty key leaves just the sign.
    EXPECT_EQ(manager->GetLocalization(""), "@");
}

TEST_F(LocalisationManagerTest, TheStoredLanguageIsReadAtStart) {
    // 1 is the stored number for Russian. It has to be there before the manager is made.
    prefs->SetInt("localisation", 1);
    const auto manager = MakeManager();
    EXPECT_EQ(manager->CurrentLanguage(), Language::Russian);
    EXPECT_EQ(manager->GetLocalization("exit.header"), "Выйти из матча?");
    EXPECT_EQ(manager->GetLocalization("start"), "@start") << "a key only the other table has";
}

TEST_F(LocalisationManagerTest, ChangeLanguageSignalSwitchesTablesTellsListenersAndIsStored) {
    const auto manager = MakeManager();
    int changes = 0;
    std::string seenDuringChange;
    manager->LocalisationChanged.Add([&] {
                                    ++changes;
                                    // Read inside the callback, so the test fails if listeners are
                                    // told before the new table is in place.
                                    seenDuringChange = manager->GetLocalization("exit.header");
                                })
        .Release();
    bus->Fire(ChangeLanguageSignal{Language::Russian});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(seenDuringChange, "Выйти из матча?") << "listeners read the new table";
    EXPECT_EQ(manager->CurrentLanguage(), Language::Russian);
    // The default of -1 is no language, so a value that was never stored cannot pass for one.
    EXPECT_EQ(prefs->GetInt("localisation", -1), 1);
}

TEST_F(LocalisationManagerTest, TheChosenLanguageSurvivesARestart) {
    const auto first = MakeManager();
    bus->Fire(ChangeLanguageSignal{Language::Russian});
    // Writes the preferences to the folder, from which the second store object below reads them.
    ASSERT_TRUE(prefs->Save());

    auto reopened = std::make_shared<PlayerPrefs>(data.Path());
    // Gets its own bus, since the first manager is still alive and listening on the shared one.
    auto manager = std::make_shared<LocalisationManager>(reopened, store, std::make_shared<SignalBus>());
    manager->Initialize();
    EXPECT_EQ(manager->CurrentLanguage(), Language::Russian);
    EXPECT_EQ(manager->GetLocalization("round.info"), "Раунд {0} из {1}");
}

TEST_F(LocalisationManagerTest, AnUnknownStoredLanguageFallsBackToEnglish) {
    // 7 belongs to neither language.
    prefs->SetInt("localisation", 7);
    const auto manager = MakeManager();
    EXPECT_EQ(manager->CurrentLanguage(), Language::English);
    // This key exists in the English table alone, so the fallback is seen to reach the table and
    // not just the language value.
    EXPECT_EQ(manager->GetLocalization("start"), "Play");
}

TEST_F(LocalisationManagerTest, AMissingOrBrokenTableGivesTheKeyFallbackForEverything) {
    struct Case {
        const char* name;
        const char* contents; // nullptr: no file at all
    };
    // Three ways for a table to be unusable: no file, text that does not parse, and valid JSON
    // whose top level is not an object.
    for (const Case& c : {Case{"missing", nullptr}, Case{"not json", "{exit.header: oops"},
                          Case{"an array", R"(["exit.header"])"}}) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no table is left over from the one before.
        test::TempFolder folder;
        if (c.contents != nullptr) {
            folder.WriteFile("Localisation/English.json", c.contents);
        }
        auto brokenStore = std::make_shared<Addressables>(folder.Path(), queue);
        LocalisationManager manager(prefs, brokenStore, bus);
        manager.Initialize();
        EXPECT_EQ(manager.GetLocalization("exit.header"), "@exit.header");
    }
}

TEST_F(LocalisationManagerTest, ATextThatIsNotAStringIsLeftOutAndTheRestIsRead) {
    // Replaces the table written by the constructor, and must come before the manager reads it.
    content.WriteFile("Localisation/English.json", R"({"count": 3, "start": "Play"})");
    const auto manager = MakeManager();
    // The number 3 is not turned into text; its key counts as absent.
    EXPECT_EQ(manager->GetLocalization("count"), "@count");
    EXPECT_EQ(manager->GetLocalization("start"), "Play");
}

TEST_F(LocalisationManagerTest, ADisposedManagerNoLongerFollowsTheSignal) {
    const auto manager = MakeManager();
    manager->Dispose();
    bus->Fire(ChangeLanguageSignal{Language::Russian});
    EXPECT_EQ(manager->CurrentLanguage(), Language::English);
    // This manager was the sole subscriber on the fixture's bus, so the count drops to zero.
    EXPECT_EQ(bus->SubscriberCount<ChangeLanguageSignal>(), 0u);
}

} // namespace
} // namespace twinspot
