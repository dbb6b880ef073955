#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "core/events/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Container;
class GameplayManager;
class LocalisationManager;
class SignalBus;
class Text;
class UIStar;
struct RoundSwitchedSignal;

// The round indicator of the match: "Round 2/3" and a row of stars, one per round (rows for levels of
// one, two and three rounds). The completion overlay flies its star to the current round's star.
class UiRoundInfo final : public ComponentOf<UiRoundInfo> {
public:
    static constexpr const char* TEXT_ROUND = "round_info.round";

    UiRoundInfo() = default;
    ~UiRoundInfo() override;

    // rows[0]: the stars of one-round levels, rows[1] of two-round levels, rows[2] of three-round levels.
    void SetElements(Text* roundText, std::array<std::vector<UIStar*>, 3> rows);
    void Inject(Container& container);

    // At match start: the row for the level's number of rounds, every star not active.
    void Initialize();
    void Dispose();
    // Lights the current round's star.
    void SetActiveStar();

    // World position and rotation of the current round's star.
    Vector3 StarPos() const { return _starPos; }
    float StarRotate() const { return _starRotate; }
    // The row in use (empty when the level has no row of its number of rounds).
    const std::vector<Ref<UIStar>>& CurrentStars() const { return _currentStars; }

protected:
    void OnDestroy() override { Dispose(); }

private:
    void OnRoundSwitched(const RoundSwitchedSignal& signal);
    void NoteStar(std::size_t index);

    Ref<Text> _localisationRound;
    std::array<std::vector<Ref<UIStar>>, 3> _rows;
    Fresh<std::vector<Ref<UIStar>>> _currentStars;
    Fresh<std::string> _LocalisedRound;
    Fresh<Vector3> _starPos;
    Fresh<float> _starRotate;
    Fresh<std::int32_t> _currentRound;
    Fresh<SignalBus*> _signalBus;
    Fresh<const GameplayManager*> _gameplayManager;
    Fresh<LocalisationManager*> _localisationManager;
    Fresh<ConnectionList> _connections;
};

} // namespace twinspot
