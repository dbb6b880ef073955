#pragma once

#include "gameplay/bots/Opponent.h"

namespace twinspot {

// The human participant: his own name and portrait. His finds are the taps the match record judges.
class Player final : public Opponent {
public:
    Player(GameplayManager& gameplayManager, LevelBalanceInfo levelBalanceInfo);

    void Initialize() override;

    Event<Opponent&>::Sink FoundAllInPicture() override { return _foundAllInPicture; }
    Event<Opponent&>::Sink RoundWon() override { return _roundWon; }

private:
    Event<Opponent&> _foundAllInPicture;
    Event<Opponent&> _roundWon;
};

} // namespace twinspot
