#pragma once

#include <memory>

#include "core/events/Event.h"
#include "gameplay/states/MatchState.h"

namespace twinspot {

class GameplayManager;
class IFindPlayersWindow;
class PvpSystem;

// Sets up the opponents; before a level other than 0 the matchmaking window shows them.
class PrepareGameState final : public MatchState {
public:
    void Inject(Container& container) override;

protected:
    void OnEnter() override;
    void OnExit() override;

private:
    void OnOpponentsFound();
    void StopListening();

    std::shared_ptr<GameplayManager> _manager;
    std::shared_ptr<IFindPlayersWindow> _findPlayersWindow;
    PvpSystem* _pvp = nullptr;
    Connection _found;
};

} // namespace twinspot
