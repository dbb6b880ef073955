#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "configs/ConfigRecords.h"
#include "core/utils/Vector2.h"

namespace twinspot {

class EpisodeInfo;

// The look a level marker shows.
enum class LevelLook : std::int32_t {
    Active,
    ActiveHard,
    CompletedCommon,
    CompletedHard,
    Locked,
    LockedHard,
};

// One level marker of the map: its number, its episode, where it stands, the balance of its level (a
// hard level shows the hard looks) and its state: locked, unlocked (the frontier's look) or completed,
// and whether the player's avatar stands on it. The number it shows is its level number plus 1.
class LevelInfo {
public:
    void Init(EpisodeInfo& episode, std::int32_t levelNumber, Vector2 position);
    // Copies the level's balance and shows the unlocked look when unlocked (unlocking the episode at
    // once), then the completed look when completed, otherwise the locked look.
    void Setup(bool isUnlocked, bool isCompleted, const LevelBalanceInfo* balance);
    // Shows the unlocked look and unlocks the episode, with its cloud animation unless instant.
    void UnlockLevel(bool isInstant);
    void CompleteLevel();
    void Lock();
    void SetAvatar(bool show) { _hasAvatar = show; }

    std::int32_t LevelNumber() const { return _levelNumber; }
    EpisodeInfo* GetEpisodeInfo() const { return _episodeInfo; }
    Vector2 Position() const { return _position; }
    const std::string& NumberText() const { return _numberText; }
    bool IsUnlocked() const { return _state != State::Locked; }
    bool IsCompleted() const { return _state == State::Completed; }
    bool IsHard() const { return _levelInfo && _levelInfo->hardMode; }
    bool HasAvatar() const { return _hasAvatar; }
    LevelLook Look() const;
    const std::optional<LevelBalanceInfo>& Balance() const { return _levelInfo; }

private:
    enum class State {
        Locked,
        Unlocked,
        Completed
    };

    std::int32_t _levelNumber = 0;
    EpisodeInfo* _episodeInfo = nullptr;
    Vector2 _position{};
    std::string _numberText;
    std::optional<LevelBalanceInfo> _levelInfo;
    State _state = State::Locked;
    bool _hasAvatar = false;
};

} // namespace twinspot
