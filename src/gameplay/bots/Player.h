#pragma once

#include "gameplay/bots/Opponent.h"

namespace twinspot {

struct PictureSwitchedSignal;
struct PlayerMatchFoundSignal;

// The human participant: his finds arrive as PlayerMatchFoundSignal and take the same road as a bot's.
class Player final : public Opponent {
public:
    Player(GameplayManager& gameplayManager, LevelBalanceInfo levelBalanceInfo);
    ~Player() override;

    void Initialize() override;
    void Dispose() override;

    Event<Opponent&>& FoundAllInPicture() override { return _foundAllInPicture; }
    Event<Opponent&>& RoundWon() override { return _roundWon; }

private:
    void OnPlayerMatchFound(const PlayerMatchFoundSignal& signal);
    void OnPictureSwitched(const PictureSwitchedSignal& signal);
    void Unsubscribe();

    bool _subscribed = false;
    Event<Opponent&> _foundAllInPicture;
    Event<Opponent&> _roundWon;
};

} // namespace twinspot
