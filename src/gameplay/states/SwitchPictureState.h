#pragma once

#include <memory>

#include "gameplay/states/MatchState.h"

namespace twinspot {

class GameplayManager;
class SignalBus;

// Starts the next picture of the round; taps are ignored while it does.
class SwitchPictureState final : public MatchState {
public:
    void Inject(Container& container) override;

protected:
    void OnEnter() override;
    void OnExit() override;

private:
    std::shared_ptr<GameplayManager> _manager;
    std::shared_ptr<SignalBus> _signalBus;
};

} // namespace twinspot
