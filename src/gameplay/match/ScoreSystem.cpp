/*
 * Works out the points for one find by comparing the finder with the other participants, then adds
 * bonuses for clearing a picture, round or match. It keeps no totals: AddScore passes points on to
 * the participant and notes that some were added, which Score returns. The find must be recorded
 * on the finder beforehand.
 */
#include "gameplay/match/ScoreSystem.h"

#include "core/log/Log.h"
#include "gameplay/bots/DifferencesData.h"
#include "gameplay/bots/Opponent.h"
#include "gameplay/bots/PvpSystem.h"
#include "gameplay/match/GameplayManager.h"

namespace twinspot {

void ScoreSystem::Initialize(GameplayManager& manager) { _gamePlayManager = &manager; }

void ScoreSystem::AddScore(Opponent& opponent, std::int32_t points) {
    opponent.AddScore(points);
    _scoreAdded = true;
}

bool ScoreSystem::Score(const DifferencesData& data) {
    if (!data.opponent || !_gamePlayManager || !_gamePlayManager->GetPvpSystem()) {
        return false;
    }
    Opponent& finder = *data.opponent;
    _scoreAdded = false;

    std::size_t others = 0;
    std::size_t haveIt = 0;
    bool someonePast = false;
    for (Opponent* other : _gamePlayManager->GetPvpSystem()->Opponents()) {
        if (other == &finder) {
            continue;
        }
        ++others;
        if (other->IsDiffFound(data.pictureId, data.currentId)) {
            ++haveIt;
        }
        // Only a strictly higher picture id counts, so others still on this picture do not cost
        // the finder the bonuses.
        someonePast = someonePast || other->CurrentPictureId() > data.pictureId;
    }
    // With three others, the finder gets 2 + 1 = 3 if none has the difference, 2 if one or two
    // have it, and 1 if all do. With no others it is 1 + 1 = 2.
    AddScore(finder, haveIt < others ? UsualScore : OneScore);
    if (haveIt == 0) {
        AddScore(finder, OneScore);
    }

    const auto pictureDifferences = static_cast<std::size_t>(_gamePlayManager->CurrentPicture().Points.size());
    const bool foundAll = finder.DiffsInPicFound().size() == pictureDifferences;
    const bool lastPicture = _gamePlayManager->IsLastPictureOfRound(data.pictureId);
    Log::Diagnostic("ScoreSystem", "Add score to " + finder.Name() + " " + (someonePast ? "True" : "False") + " " +
                                       (foundAll ? "True" : "False") + " " + (lastPicture ? "True" : "False"));
    // The bonuses are nested and add up: clearing the last picture of the last round first brings
    // 10 + 70 + 300 = 380 besides the find's own points.
    if (!someonePast && foundAll) {
        AddScore(finder, AllDIffInPictureScore);
        if (lastPicture) {
            AddScore(finder, RoundVictoryScores);
            if (_gamePlayManager->IsLastRound()) {
                AddScore(finder, VictoryScore);
            }
        }
    }
    return _scoreAdded;
}

} // namespace twinspot
