#pragma once

#include <cstdint>

#include "core/lifetime/DisposableObject.h"

namespace twinspot {

class Container;
class GameplayManager;
class Opponent;
class SignalBus;
struct DifferenceFoundSignal;

// The points every participant earns for each find: 3 to the first finder, 2 while someone else still
// lacks the difference, 1 when everybody has it; the first to clear a picture gains 10 more, plus 70
// when it ends the round and 300 more when it ends the match.
class ScoreSystem final : public DisposableObject {
public:
    static constexpr std::int32_t OneScore = 1;
    static constexpr std::int32_t UsualScore = 2;
    static constexpr std::int32_t AllDIffInPictureScore = 10;
    static constexpr std::int32_t RoundVictoryScores = 70;
    static constexpr std::int32_t VictoryScore = 300;

    ScoreSystem() = default;
    ~ScoreSystem() override;

    void Inject(Container& container);
    void Initialize(GameplayManager& manager);
    void AddScore(Opponent& opponent, std::int32_t points);
    void Dispose() override;

private:
    void OnDifferenceFound(const DifferenceFoundSignal& signal);
    void Unsubscribe();

    bool _scoreAdded = false;
    SignalBus* _signalBus = nullptr;
    GameplayManager* _gamePlayManager = nullptr;
    bool _subscribed = false;
};

} // namespace twinspot
