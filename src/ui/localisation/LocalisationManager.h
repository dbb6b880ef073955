#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "core/lifetime/DisposableObject.h"
#include "ui/localisation/Language.h"
#include "ui/localisation/LocalisationTable.h"

namespace twinspot {

class Addressables;
class Container;
class PlayerPrefs;
class SignalBus;
struct ChangeLanguageSignal;

// Texts of the player's language by localisation key. The language is kept in the preference
// "localisation" (an integer; a first start takes the system's language); the language window changes it through
// ChangeLanguageSignal, after which LocalisationChanged tells the screens to refill their texts.
// A single shared service of the main scene. Main thread only.
class LocalisationManager : public DisposableObject {
public:
    static constexpr std::string_view LANGUAGE_PREF_NAME = "localisation";
    static constexpr std::string_view TABLES_FOLDER = "Localisation/";
    // The unit marks of countdown texts ("26m 56s").
    static constexpr const char* DAYS_KEY = "time.days_short";
    static constexpr const char* HOURS_KEY = "time.hours_short";
    static constexpr const char* MINUTES_KEY = "time.minutes_short";
    static constexpr const char* SECONDS_KEY = "time.seconds_short";

    LocalisationManager() = default;
    LocalisationManager(std::shared_ptr<PlayerPrefs> prefs, std::shared_ptr<Addressables> store,
                        std::shared_ptr<SignalBus> signalBus);
    ~LocalisationManager() override;

    void Inject(Container& container);

    // Reads the stored language (the system's on a first start), builds the table paths, loads the current table and listens to
    // ChangeLanguageSignal. Once.
    void Initialize();

    // The text of key in the current language, or "@" followed by the key when there is none.
    std::string GetLocalization(std::string_view key) const { return _currentLocalisation.Get(key); }
    Language CurrentLanguage() const { return _currentLanguage; }
    // "Localisation/" followed by the language's name.
    const std::string& PathOf(Language language) const { return _pathesLocalisations.at(language); }

    // Stores the language, makes it current, loads its table (and the countdowns' unit marks) and
    // raises LocalisationChanged.
    void ChangeLanguage(Language language);

    Event<> LocalisationChanged;

    // Leaves the bus.
    void Dispose() override;

private:
    void OnChangeLanguage(const ChangeLanguageSignal& signal);
    void LoadCurrentTable();

    std::shared_ptr<PlayerPrefs> _prefs;
    std::shared_ptr<Addressables> _store;
    std::shared_ptr<SignalBus> _signalBus;
    Language _currentLanguage = Language::English;
    std::map<Language, std::string> _pathesLocalisations;
    LocalisationTable _currentLocalisation;
    Connection _changeLanguage;
    bool _initialized = false;
};

} // namespace twinspot
