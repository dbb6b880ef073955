#pragma once

#include <cstdint>

#include "core/lifetime/DisposableObject.h"

namespace twinspot {

class GameplayManager;
class Opponent;
struct DifferencesData;

// The points every participant earns for each find: 3 to the first finder, 2 while someone else still
// lacks the difference, 1 when everybody has it; the first to clear a picture gains 10 more, plus 70
// when it ends the round and 300 more when it ends the match. The match record calls it for every find
// and publishes the score change.
class ScoreSystem final : public DisposableObject {
public:
    static constexpr std::int32_t OneScore = 1;
    static constexpr std::int32_t UsualScore = 2;
    static constexpr std::int32_t AllDIffInPictureScore = 10;
    static constexpr std::int32_t RoundVictoryScores = 70;
    static constexpr std::int32_t VictoryScore = 300;

    ScoreSystem() = default;

    void Initialize(GameplayManager& manager);
    void AddScore(Opponent& opponent, std::int32_t points);
    // Scores a find the match record has just recorded for its finder; true when points were added.
    bool Score(const DifferencesData& data);

private:
    bool _scoreAdded = false;
    GameplayManager* _gamePlayManager = nullptr;
};

} // namespace twinspot
