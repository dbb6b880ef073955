#pragma once

#include <cstdint>
#include <vector>

#include "core/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Container;
class IUtcClock;
class Text;
class Tournament;
struct LeaderboardPlayer;

// The tournament icon of the map's heads-up view: the player's place in his cohort and the time left
// until the tournament resets.
class TournamentStatusIconView final : public ComponentOf<TournamentStatusIconView> {
public:
    TournamentStatusIconView() = default;
    ~TournamentStatusIconView() override;

    void SetElements(Text* positionText, Text* timerText);
    // Takes the tournament and the clock and listens to the tournament's standings.
    void Inject(Container& container);

    // The dense rank of the player's own entry when the players are ordered by score, highest first:
    // 1 plus the number of score changes up to it; 1 for one player or none; the number of distinct scores
    // when the player is not in the list.
    static std::int32_t DenseRank(const std::vector<LeaderboardPlayer>& players);

    void OnCurrentFilled(const std::vector<LeaderboardPlayer>& players);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Unhook();

    Ref<Text> _positionText;
    Ref<Text> _timerText;
    Fresh<Tournament*> _tournament;
    Fresh<const IUtcClock*> _clock;
    Fresh<Connection> _filled;
    Fresh<std::int64_t, std::int64_t{-1}> _shownSeconds;
};

} // namespace twinspot
