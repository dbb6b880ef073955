#pragma once

#include <memory>
#include <vector>

#include "configs/ConfigRecords.h"
#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "core/lifetime/DisposableObject.h"
#include "core/loop/IGameLoopListener.h"

namespace twinspot {

class Bot;
class BotConfiguration;
class Container;
class GameLoopService;
class GameplayManager;
class IOpponentsPanel;
class Opponent;
class Player;
class RemoteConfigController;
class SignalBus;
struct GameFinishedSignal;
struct GameStartedSignal;

// The participants of one match, the player first and then one bot per round, and the one-second bot
// tick on real time. Owns the participants; is owned by the match record.
class PvpSystem final : public DisposableObject, public IUpdateRealtimeListener {
public:
    PvpSystem() = default;

    // Takes the panel, configuration, container, signal bus, game loop and the bot model from the container.
    void Inject(Container& container);
    // self: the shared owner of this system, registered with the game loop.
    void Initialize(GameplayManager& manager, const std::shared_ptr<PvpSystem>& self);

    void FindOpponents(std::int32_t level);
    void RunGame();
    void CloseGame();
    void UpdateRealtime(float deltaTime) override;
    // A round begins: every participant starts it (round index), then the panel is rebuilt.
    void StartRound(std::int32_t round);
    void RemoveRoundPlayer();
    Opponent* GetLastOpponent() const;
    void ResetTimestamp() { _timeStamp = 0.0f; }
    void SetBotsDifficult(const LevelBalanceInfo& balance);
    void Dispose() override;

    Player* GetPlayer() const { return _player.get(); }
    const std::vector<Opponent*>& Opponents() const { return _opponents; }
    const std::vector<std::shared_ptr<Bot>>& Bots() const { return _bots; }
    Event<>::Sink SuccessfullyFindOpponents() { return _successfullyFindOpponents; }
    const LevelBalanceLibrary* GetLevelBalanceLibrary() const;

private:
    void OnGameStarted(const GameStartedSignal&) { RunGame(); }
    void OnGameFinished(const GameFinishedSignal&) { CloseGame(); }

    Container* _container = nullptr;
    IOpponentsPanel* _opponentsUi = nullptr;
    const RemoteConfigController* _configController = nullptr;
    SignalBus* _signalBus = nullptr;
    GameLoopService* _gameLoop = nullptr;
    std::shared_ptr<const BotConfiguration> _botConfiguration;
    GameplayManager* _gameplayManager = nullptr;
    std::shared_ptr<Player> _player;
    std::vector<std::shared_ptr<Bot>> _bots;
    std::vector<Opponent*> _opponents;
    LevelBalanceInfo _levelBalanceInfo;
    float _timeStamp = 0.0f;
    ConnectionList _connections;
    Event<> _successfullyFindOpponents;
};

} // namespace twinspot
