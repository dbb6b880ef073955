#pragma once

#include <set>

#include "gameplay/bots/BotDifficulty.h"
#include "gameplay/bots/Opponent.h"

namespace twinspot {

class BotConfiguration;
class Player;

// A simulated participant. Once per second of real time it asks the bot model for the chance of a find
// in that second and draws against it; it finds numbers, never places on the picture.
class Bot final : public Opponent {
public:
    Bot(GameplayManager& gameplayManager, LevelBalanceInfo levelBalanceInfo, const BotConfiguration& botConfiguration);

    void Initialize() override;
    void OnRoundSwitch(std::int32_t round) override;
    void Dispose() override;

    Event<Opponent&>::Sink FoundAllInPicture() override { return _foundAllInPicture; }
    Event<Opponent&>::Sink RoundWon() override { return _roundWon; }
    Event<Bot&>::Sink BotRemoved() { return _botRemoved; }

    void Play() { _isPlay = true; }
    void Stop() { _isPlay = false; }
    bool IsPlaying() const { return _isPlay; }
    void SetDifficulty(BotDifficulty difficulty) { _botDifficulty = difficulty; }
    BotDifficulty Difficulty() const { return _botDifficulty; }
    void SetPlayer(const Player* player) { _player = player; }

    // One tick of the bot's second.
    void Update();
    void FindDifference();
    void RemoveBotFromField() { _botRemoved.Invoke(*this); }

private:
    std::set<std::int32_t> _diffsFound;
    BotDifficulty _botDifficulty = BotDifficulty::SuperEasy;
    const Player* _player = nullptr;
    bool _isPlay = false;
    float _currentTime = 0.0f;
    const BotConfiguration& _botConfiguration;
    float _timeAfterLastDiffFound = 0.0f;
    Event<Opponent&> _foundAllInPicture;
    Event<Opponent&> _roundWon;
    Event<Bot&> _botRemoved;
};

} // namespace twinspot
