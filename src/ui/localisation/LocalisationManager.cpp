/*
 * Keeps the text table of one current language loaded and swaps it when the language changes.
 * Initialize settles the language from the preference, builds the table paths, loads the table and
 * only then subscribes to language changes. Both it and ChangeLanguage load through
 * LoadCurrentTable, which also hands the countdowns their unit marks. The preferences and the
 * store must be set, by constructor or Inject, before either is called.
 */
#include "ui/localisation/LocalisationManager.h"

#include "core/di/Container.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "engine/assets/Addressables.h"
#include "engine/prefs/PlayerPrefs.h"
#include "core/utils/TimeSpanExtensions.h"
#include "ui/localisation/ChangeLanguageSignal.h"
#include "ui/localisation/SystemLanguage.h"

namespace twinspot {

LocalisationManager::LocalisationManager(std::shared_ptr<PlayerPrefs> prefs, std::shared_ptr<Addressables> store,
                                         std::shared_ptr<SignalBus> signalBus)
    : _prefs(std::move(prefs)), _store(std::move(store)), _signalBus(std::move(signalBus)) {}

LocalisationManager::~LocalisationManager() { Dispose(); }

void LocalisationManager::Inject(Container& container) {
    _prefs = container.Resolve<PlayerPrefs>();
    _store = container.Resolve<Addressables>();
    _signalBus = container.Resolve<SignalBus>();
}

void LocalisationManager::Initialize() {
    if (_initialized) {
        return;
    }
    _initialized = true;
    // Has to precede the read below, which would otherwise fall back to English on a first start.
    SystemLanguage::StoreIfUnset(*_prefs);
    const std::int32_t stored = _prefs->GetInt(LANGUAGE_PREF_NAME, static_cast<std::int32_t>(Language::English));
    if (const auto language = LanguageFromIndex(stored)) {
        _currentLanguage = *language;
    } else {
        // A value no language has (an edited or foreign preference file) would have no table to read.
        Log::Warning("LocalisationManager", "stored language " + std::to_string(stored) + " is unknown; using English");
        _currentLanguage = Language::English;
    }
    for (const Language language : ALL_LANGUAGES) {
        // The paths must exist before a table is loaded, because PathOf uses at(), which throws
        // for a missing entry. English gives "Localisation/English".
        _pathesLocalisations[language] = std::string(TABLES_FOLDER) + std::string(LanguageName(language));
    }
    LoadCurrentTable();
    if (_signalBus) {
        _changeLanguage =
            _signalBus->Subscribe<ChangeLanguageSignal>(this, &LocalisationManager::OnChangeLanguage);
    }
}

void LocalisationManager::ChangeLanguage(Language language) {
    _prefs->SetInt(LANGUAGE_PREF_NAME, static_cast<std::int32_t>(language));
    _currentLanguage = language;
    // The table is loaded before the event is raised, so listeners that ask for their texts again
    // get the new language.
    LoadCurrentTable();
    LocalisationChanged.Invoke();
}

void LocalisationManager::Dispose() {
    if (IsDisposed()) {
        return;
    }
    _changeLanguage.Disconnect();
    DisposableObject::Dispose();
}

void LocalisationManager::OnChangeLanguage(const ChangeLanguageSignal& signal) { ChangeLanguage(signal.language); }

void LocalisationManager::LoadCurrentTable() {
    _currentLocalisation.Load(*_store, PathOf(_currentLanguage));
    // Countdowns write their unit marks in the language too; a table without them keeps the built-in ones.
    const TimeSpanExtensions::TimeUnits builtIn;
    const auto mark = [this](const char* key, const std::string& fallback) {
        // Get answers a missing key with "@" and the key, so Contains is asked first; otherwise a
        // countdown could show "@time.days_short" as its mark.
        return _currentLocalisation.Contains(key) ? _currentLocalisation.Get(key) : fallback;
    };
    // The marks are passed by position, so their order must stay days, hours, minutes, seconds.
    TimeSpanExtensions::SetUnits({mark(DAYS_KEY, builtIn.days), mark(HOURS_KEY, builtIn.hours),
                                  mark(MINUTES_KEY, builtIn.minutes), mark(SECONDS_KEY, builtIn.seconds)});
}

} // namespace twinspot
