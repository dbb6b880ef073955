#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "core/lifetime/DisposableObject.h"
#include "gameplay/match/GameplayResult.h"
#include "gameplay/pictures/LevelData.h"

namespace twinspot {

class Application;
class Container;
class GameplayManager;
class IAssetsManager;
class IClock;
class ILevelAnalytics;
class PicturesDatabase;
class PlayerPrefs;
class RemoteConfigController;
class SignalBus;
struct GameFinishedSignal;
struct GameplayFinishedSignal;

// The map's entry to a match: turns a level number into a running match and reports its end.
// The caller opens a match with Load and, when it succeeds, pays for it and calls Begin. A match that
// was running when the game last ended is reported at Initialize.
class GameplayController final : public DisposableObject {
public:
    GameplayController() = default;
    ~GameplayController() override;

    // Takes the pictures database, the signal bus, the match record, the configuration, the preference
    // store, the clock and (when bound) the application, whose quit it listens to.
    void Inject(Container& container);
    // Reports the match the game was killed in, if the store says one was running.
    void Initialize();

    // Asks the database for the level's pictures; false when the level cannot be filled. The pictures'
    // images start loading at once, while the opponents are being found, and are held by the match record.
    bool Load(std::int32_t level);
    // Makes the match ready to run; false when there is no data.
    bool Load(const std::optional<LevelData>& levelData, std::int32_t level);
    void Begin();
    // Notes when the game quit, for the report of a match left running.
    void OnApplicationQuit();

    bool GameActive() const { return _gameActive; }
    Event<std::int32_t, const LevelData&>& Initialized() { return _initialized; }
    Event<const GameplayResult&>::Sink Completed() { return _completed; }

    void Dispose() override;

private:
    void OnGameFinished(const GameFinishedSignal& signal);
    void OnGameplayFinished(const GameplayFinishedSignal& signal);
    // Starts the loads of the level's images, so that they are decoded long before they are shown.
    void PreloadImages(const LevelData& levelData);

    std::shared_ptr<PicturesDatabase> _database;
    std::shared_ptr<SignalBus> _signalBus;
    std::shared_ptr<GameplayManager> _manager;
    std::shared_ptr<RemoteConfigController> _configController;
    std::shared_ptr<PlayerPrefs> _prefs;
    std::shared_ptr<IClock> _clock;
    std::shared_ptr<IAssetsManager> _assetsManager;
    std::shared_ptr<ILevelAnalytics> _levelAnalytics;
    std::shared_ptr<Application> _application;
    Connection _quit;
    // Held from a successful Load until the signal has come.
    Connection _gameFinished;
    Connection _gameplayFinished;
    bool _gameActive = false;
    Event<std::int32_t, const LevelData&> _initialized;
    Event<const GameplayResult&> _completed;
};

} // namespace twinspot
