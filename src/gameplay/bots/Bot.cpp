/*
 * Simulates an opponent that finds differences by chance. Each Update counts as one second, asks
 * the configuration for a chance and draws against it; a success records one number not yet found.
 * When the picture's numbers are all found, the bot announces it and goes on to the next picture,
 * or stops and fires a signal after the last. The set of found numbers covers the current picture
 * only.
 */
#include "gameplay/bots/Bot.h"

#include <vector>

#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/utils/EngineRandom.h"
#include "gameplay/bots/BotConfiguration.h"
#include "gameplay/bots/DifferencesData.h"
#include "gameplay/bots/IOpponentProfiles.h"
#include "gameplay/bots/Player.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/signals/GameplaySignals.h"

namespace twinspot {

Bot::Bot(GameplayManager& manager, LevelBalanceInfo balance, const BotConfiguration& botConfiguration)
    : Opponent(manager, std::move(balance), twinspot::OpponentType::Bot), _botConfiguration(botConfiguration) {}

void Bot::Initialize() {
    Opponent::Initialize();
    if (profiles) {
        SetAvatar(profiles->GetRandomIcon());
    }
    ClearDiffsInPicFound();
    SetCurrentRound(0);
    SetCurrentPictureId(0);
    Reuse();
}

void Bot::OnRoundSwitch(std::int32_t round) {
    Opponent::OnRoundSwitch(round);
    // Numbers start from 0 in each picture, so finds left from the previous round would block the
    // same numbers in the new one.
    _diffsFound.clear();
    ClearDiffsInPicFound();
    SetCurrentRound(static_cast<std::size_t>(std::max(0, round)));
    SetCurrentPictureId(0);
}

void Bot::Dispose() {
    if (IsDisposed()) {
        return;
    }
    _isPlay = false;
    Opponent::Dispose();
}

void Bot::Update() {
    // The tutorial level has no racing bots.
    if (!_isPlay || !gameplayManager.IsPlaying() || gameplayManager.LevelNumber() == 0) {
        return;
    }
    // The step is fixed, so the caller must tick once per second for the times to be right.
    _currentTime += 1.0f;
    _timeAfterLastDiffFound += 1.0f;
    const std::int32_t differences = currentRoundInfo.differenceCount;
    const std::int32_t pictures = currentRoundInfo.pictureCount;
    float pureChance = 0.0f;
    const float chance = _botConfiguration.CalculateChance(
        _currentTime, static_cast<float>(currentRoundInfo.time),
        static_cast<int>(_diffsFound.size()) + CurrentPictureId() * differences,
        _player ? _player->DiffsInRoundFound() : 0, pictures * differences, _timeAfterLastDiffFound, _botDifficulty,
        pureChance);
    if (chance >= EngineRandom::Value()) {
        _timeAfterLastDiffFound = 0.0f;
        FindDifference();
    }
    // Without the check for a positive count, a round with no differences would pass as complete
    // on the first tick.
    if (static_cast<std::int32_t>(_diffsFound.size()) >= differences && differences > 0) {
        // Invoked before the picture id advances and the set is cleared, so listeners still see
        // the finished picture.
        _foundAllInPicture.Invoke(*this);
        if (CurrentPictureId() + 1 >= pictures) {
            _isPlay = false;
            if (signalBus) {
                signalBus->Fire(AllRoundDifferencesFoundedSignal{});
            }
        } else {
            SetCurrentPictureId(CurrentPictureId() + 1);
            _diffsFound.clear();
        }
    }
}

void Bot::FindDifference() {
    Log::Diagnostic("Bot", "<color=purple>Bot_Name: </color> " + Name() + " Find diff");
    std::vector<std::int32_t> open;
    // Drawing from the open numbers alone makes each success a new find, with no repeated draws
    // near the end of a picture.
    for (std::int32_t number = 0; number < currentRoundInfo.differenceCount; ++number) {
        if (!_diffsFound.contains(number)) {
            open.push_back(number);
        }
    }
    if (open.empty()) {
        return;
    }
    const std::int32_t chosen = open[static_cast<std::size_t>(EngineRandom::Range(0, static_cast<int>(open.size())))];
    _diffsFound.insert(chosen);
    DifferencesData data;
    data.opponent = this;
    data.pictureId = CurrentPictureId();
    data.name = Name();
    data.currentId = chosen;
    // This points at the bot's own set, which already holds the chosen number and is cleared on a
    // change of picture or round.
    data.diffsFound = &_diffsFound;
    gameplayManager.RecordFind(data);
}

} // namespace twinspot
