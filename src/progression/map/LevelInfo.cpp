/*
 * Keeps one marker's state and turns it into the look to show. Init ties the marker to its episode
 * and number, Setup then sets the state from its two flags, and an unlock is passed on to the
 * episode.
 */
#include "progression/map/LevelInfo.h"

#include "progression/map/EpisodeInfo.h"

namespace twinspot {

void LevelInfo::Init(EpisodeInfo& episode, std::int32_t levelNumber, Vector2 position) {
    _episodeInfo = &episode;
    _levelNumber = levelNumber;
    _position = position;
    // Levels count from 0 in the code and from 1 in the text: level 0 reads 1.
    _numberText = std::to_string(levelNumber + 1);
}

void LevelInfo::Setup(bool isUnlocked, bool isCompleted, const LevelBalanceInfo* balance) {
    _levelInfo = balance != nullptr ? std::optional<LevelBalanceInfo>(*balance) : std::nullopt;
    // Unlocking comes before completing, so a marker with both flags still uncovers its episode
    // and ends as Completed. With isCompleted alone the episode is not touched.
    if (isUnlocked) {
        UnlockLevel(true);
    }
    if (isCompleted) {
        CompleteLevel();
    } else if (!isUnlocked) {
        Lock();
    }
}

void LevelInfo::UnlockLevel(bool isInstant) {
    _state = State::Unlocked;
    if (_episodeInfo != nullptr) {
        _episodeInfo->UnlockEpisode(isInstant);
    }
}

void LevelInfo::CompleteLevel() { _state = State::Completed; }

void LevelInfo::Lock() { _state = State::Locked; }

LevelLook LevelInfo::Look() const {
    const bool hard = IsHard();
    switch (_state) {
    case State::Unlocked: return hard ? LevelLook::ActiveHard : LevelLook::Active;
    case State::Completed: return hard ? LevelLook::CompletedHard : LevelLook::CompletedCommon;
    case State::Locked: break;
    }
    return hard ? LevelLook::LockedHard : LevelLook::Locked;
}

} // namespace twinspot
