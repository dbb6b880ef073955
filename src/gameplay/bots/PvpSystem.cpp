/*
 * Runs the participants of a match against bots. Inject and then Initialize must come first;
 * FindOpponents then builds the player and one bot per round, StartRound rolls everyone over to
 * the next round, and UpdateRealtime ticks the bots once per elapsed second. RemoveRoundPlayer
 * takes one bot out of the match. The shared pointers in _bots and _player own the participants,
 * while _opponents holds raw pointers to the same objects, so the lists must change together.
 */
#include "gameplay/bots/PvpSystem.h"

#include <algorithm>

#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/loop/GameLoopService.h"
#include "core/signals/SignalBus.h"
#include "core/utils/EngineRandom.h"
#include "gameplay/bots/Bot.h"
#include "gameplay/bots/BotConfiguration.h"
#include "gameplay/bots/IOpponentProfiles.h"
#include "gameplay/bots/IOpponentsPanel.h"
#include "gameplay/bots/Player.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/signals/GameplaySignals.h"

namespace twinspot {

void PvpSystem::Inject(Container& container) {
    _container = &container;
    _opponentsUi = container.TryResolve<IOpponentsPanel>().get();
    _configController = container.TryResolve<RemoteConfigController>().get();
    _signalBus = container.Resolve<SignalBus>().get();
    _gameLoop = container.TryResolve<GameLoopService>().get();
    _botConfiguration = container.Resolve<BotConfiguration>();
}

void PvpSystem::Initialize(GameplayManager& manager, const std::shared_ptr<PvpSystem>& self) {
    _gameplayManager = &manager;
    if (_gameLoop) {
        // The loop is handed the shared pointer to this same object, which is why the caller
        // passes self.
        _gameLoop->Register(self);
    }
    // Guards against a second subscription when Initialize runs again, which would deliver each
    // signal twice.
    if (_connections.Empty()) {
        _connections.Add(_signalBus->Subscribe(this, &PvpSystem::OnGameStarted));
        _connections.Add(_signalBus->Subscribe(this, &PvpSystem::OnGameFinished));
    }
}

const LevelBalanceLibrary* PvpSystem::GetLevelBalanceLibrary() const {
    return _configController ? &_configController->LevelBalanceLibrary : nullptr;
}

void PvpSystem::FindOpponents(std::int32_t level) {
    const LevelBalanceLibrary* library = GetLevelBalanceLibrary();
    const LevelBalanceInfo* balance = library ? library->GetLevelBalanceInfo(level) : nullptr;
    // Without a library or an entry for the level the balance is empty, so the match has no rounds
    // and gets no bots.
    _levelBalanceInfo = balance ? *balance : LevelBalanceInfo{};

    if (!_player) {
        _player = std::make_shared<Player>(*_gameplayManager, _levelBalanceInfo);
        _container->Inject(*_player);
    }
    _player->Initialize();

    // All earlier bots are shut down before any is initialized again. With three old bots and a
    // two-round level, the first two are reused and the third is released when _bots is replaced.
    for (auto& bot : _bots) {
        bot->Stop();
        bot->Dispose();
    }
    std::vector<std::shared_ptr<Bot>> bots;
    for (std::size_t round = 0; round < _levelBalanceInfo.rounds.size(); ++round) {
        std::shared_ptr<Bot> bot = round < _bots.size() ? _bots[round] : nullptr;
        if (!bot) {
            bot = std::make_shared<Bot>(*_gameplayManager, _levelBalanceInfo, *_botConfiguration);
            _container->Inject(*bot);
        }
        bot->Initialize();
        auto* names = _container->TryResolve<IOpponentProfiles>().get();
        bot->SetName(names ? names->GetDefaultName() : "user" + std::to_string(EngineRandom::Range(10000, 100000)));
        bot->SetPlayer(_player.get());
        bots.push_back(std::move(bot));
    }
    _bots = std::move(bots);
    SetBotsDifficult(_levelBalanceInfo);

    _opponents.clear();
    // The player goes in first; the tie rule in GetLastOpponent depends on this order.
    _opponents.push_back(_player.get());
    for (const auto& bot : _bots) {
        _opponents.push_back(bot.get());
    }
    // Raised last, so listeners find the lists and difficulties complete.
    _successfullyFindOpponents.Invoke();
}

// Draws difficulties without repetition while the range lasts. For a range of 1 to 3 and four
// bots, the first three get 1, 2 and 3 in random order and the fourth gets any of them again.
void PvpSystem::SetBotsDifficult(const LevelBalanceInfo& balance) {
    std::vector<BotDifficulty> candidates;
    for (std::int32_t d = balance.minDifficulty; d <= balance.maxDifficulty; ++d) {
        candidates.push_back(static_cast<BotDifficulty>(d));
    }
    for (const auto& bot : _bots) {
        if (!candidates.empty()) {
            const auto index = static_cast<std::size_t>(EngineRandom::Range(0, static_cast<int>(candidates.size())));
            bot->SetDifficulty(candidates[index]);
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            // The upper bound of Range is exclusive, hence the + 1 to include maxDifficulty.
            bot->SetDifficulty(
                static_cast<BotDifficulty>(EngineRandom::Range(balance.minDifficulty, balance.maxDifficulty + 1)));
        }
    }
}

void PvpSystem::RunGame() {
    _timeStamp = 0.0f;
    for (const auto& bot : _bots) {
        bot->Play();
    }
}

void PvpSystem::CloseGame() {
    for (const auto& bot : _bots) {
        bot->Stop();
    }
}

void PvpSystem::UpdateRealtime(float deltaTime) {
    _timeStamp += deltaTime;
    // Catches up after a long frame: from 0, a delta of 2.5 gives two ticks and carries 0.5 over.
    // Exactly 1.0 waits for the next frame.
    while (_timeStamp > 1.0f) {
        // A bot may leave the match during a tick (a cleared round ends it): walk by index.
        for (std::size_t i = 0; i < _bots.size(); ++i) {
            _bots[i]->Update();
        }
        _timeStamp -= 1.0f;
    }
}

void PvpSystem::StartRound(std::int32_t round) {
    // Round scores are rolled over before the panel is rebuilt, so it does not sort by the
    // previous round's points.
    for (Opponent* opponent : _opponents) {
        opponent->OnRoundSwitch(round);
    }
    if (_opponentsUi) {
        _opponentsUi->Rebuild(_opponents);
    }
}

// Returns null when there are no participants.
Opponent* PvpSystem::GetLastOpponent() const {
    Opponent* last = nullptr;
    for (Opponent* opponent : _opponents) {
        // Strictly lower only: ties go to the earlier participant, so the player takes a tied last place.
        if (!last || opponent->ScoreCount() < last->ScoreCount()) {
            last = opponent;
        }
    }
    return last;
}

void PvpSystem::RemoveRoundPlayer() {
    // Without a panel this is null, which matches no bot, so the choice falls to the scores below.
    Opponent* last = _opponentsUi ? _opponentsUi->GetLast() : nullptr;
    auto bot = std::find_if(_bots.begin(), _bots.end(), [&](const std::shared_ptr<Bot>& b) { return b.get() == last; });
    if (bot == _bots.end()) {
        // The player is last on the panel (he cleared the round with fewer points than every bot): the
        // lowest-ranked bot leaves instead.
        bot = std::min_element(_bots.begin(), _bots.end(), [](const std::shared_ptr<Bot>& a, const std::shared_ptr<Bot>& b) {
            return a->ScoreCount() < b->ScoreCount();
        });
        if (bot == _bots.end()) {
            return;
        }
    }
    // This copy keeps the bot alive after the erase, since its address is still needed for
    // _opponents and the panel.
    std::shared_ptr<Bot> leaving = *bot;
    leaving->RemoveBotFromField();
    leaving->Stop();
    leaving->Dispose();
    _bots.erase(bot);
    std::erase(_opponents, static_cast<Opponent*>(leaving.get()));
    if (_opponentsUi) {
        _opponentsUi->Remove(*leaving);
    }
}

void PvpSystem::Dispose() {
    if (IsDisposed()) {
        return;
    }
    if (_player) {
        _player->Dispose();
    }
    for (const auto& bot : _bots) {
        bot->Dispose();
    }
    // Releasing the bots leaves the raw pointers in _opponents without an owner, so that list is
    // emptied right after.
    _bots.clear();
    _opponents.clear();
    if (_opponentsUi) {
        _opponentsUi->Clear();
    }
    _connections.Clear();
    DisposableObject::Dispose();
}

} // namespace twinspot
