/*
 * Sets up the human participant on top of the shared progress reset.
 */
#include "gameplay/bots/Player.h"

#include "gameplay/bots/IOpponentProfiles.h"

namespace twinspot {

Player::Player(GameplayManager& manager, LevelBalanceInfo balance)
    : Opponent(manager, std::move(balance), twinspot::OpponentType::Player) {}

void Player::Initialize() {
    Opponent::Initialize();
    // Without profiles the name and portrait already set stay as they are.
    if (profiles) {
        SetName(profiles->PlayerName());
        SetAvatar(profiles->PlayerIcon());
    }
    SetType(twinspot::OpponentType::Player);
    Reuse();
}

} // namespace twinspot
