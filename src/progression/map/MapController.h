#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/Connection.h"
#include "core/utils/Vector2.h"
#include "engine/math/Vector3.h"
#include "progression/map/EpisodeInfo.h"
#include "progression/map/EpisodeTemplate.h"

namespace twinspot {

class DragCamera;
class LevelController;
struct LevelBalanceLibrary;

// The map's scene values.
struct MapSettings {
    // The horizontal length of one episode on a phone and on a tablet, in world units.
    float episodeLengthPhone = 16.2f;
    float episodeLengthPad = 16.2f;
    // The camera's lowest position (its minimum bounds) on a phone and on a tablet.
    Vector2 startCameraOffsetPhone{};
    Vector2 startCameraOffsetPad{};
    // Episodes kept spawned beyond the player's furthest episode.
    std::int32_t episodeFrontPrespawnCount = 2;
    // Where the map's container stands; episodes are laid out from it along x.
    Vector2 globalMapContainer{};
    // How long the camera takes to move to a level the player has just completed.
    float completedLevelCameraSeconds = 0.6f;
};

// Builds the map of episodes and keeps its markers in step with the player's progress. Episodes are
// spawned from the templates in order, and past them from the templates again in a cycle, until the
// map reaches the given number of episodes beyond the player's furthest one; each unlock with
// animation spawns one more, so that the map always holds the next frontier. A phone screen (the
// longer side at least 1.5 times the shorter) uses the phone lengths and the first template's scale;
// a tablet the pad values, scale 1 and the container moved down by PAD_CONTAINER_DROP. The camera's
// bounds run from the camera offset to the start of the last spawned episode less the offset. After a
// completion the completed marker shows it, the camera moves to it, the avatar moves to the new
// frontier and the next marker unlocks (lifting the clouds of a new episode). Every frame the label
// shows the number (from 1) of the episode nearest to the camera.
class MapController {
public:
    static constexpr float SCREEN_RATIO_PHONE = 1.5f;
    static constexpr float PAD_CONTAINER_DROP = 1.25f;

    // The level controller must have read the progress (Initialize) before Build.
    MapController(std::vector<EpisodeTemplate> episodeInfos, MapSettings settings, LevelController& levels,
                  DragCamera& camera);
    ~MapController() = default;
    MapController(const MapController&) = delete;
    MapController& operator=(const MapController&) = delete;

    // Lays out the map for a screen of that size (any unit). Once: the level controller keeps the
    // episodes it was handed.
    void Build(Vector2 screenSize);
    // Gives every marker its state from the frontier and the balance of its level, moves the camera to
    // the frontier at once with the avatar on it, and from then on follows the level controller's
    // completions.
    void SetupMarkers(const LevelBalanceLibrary& balance);
    void Update(float deltaTime);
    // While held, completions wait (the level controller has saved them already) and are shown by
    // ShowHeldCompletions, so that a player coming back from a match sees the frontier move on.
    void HoldCompletions(bool hold) { _holdCompletions = hold; }
    void ShowHeldCompletions();
    bool HasHeldCompletions() const { return !_heldCompletions.empty(); }

    static bool IsPhoneScreen(Vector2 screenSize);
    bool IsPhone() const { return _isPhone; }
    float EpisodeLength() const { return _episodeLength; }
    Vector2 StartCameraOffset() const { return _startCameraOffset; }
    Vector3 ScaleEpisode() const { return _scaleEpisode; }
    Vector2 ContainerPosition() const { return _containerPosition; }
    std::int32_t EpisodeCount() const { return _episodeCount; }
    std::int32_t LevelCount() const { return _levelCount; }
    const std::vector<std::unique_ptr<EpisodeInfo>>& Episodes() const { return _existedEpisodeInfos; }
    // The marker of a level number, or nullptr when the map has none.
    LevelInfo* Level(std::int32_t number) const;
    // The marker the avatar stands on, or nullptr before the markers are set up.
    LevelInfo* AvatarLevel() const { return _avatarLevel; }
    std::int32_t NearestEpisode() const { return _nearestEpisode; }
    const std::string& EpisodeNumLabel() const { return _episodeNumLabel; }

private:
    void SpawnEpisode(const EpisodeTemplate& episodeTemplate);
    void SpawnExtraEpisode();
    void OnEpisodeUnlocked();
    void OnLevelCompleted(std::int32_t number);
    void ShowCompletion(std::int32_t number);
    LevelInfo* ClampedLevel(std::int32_t number) const;
    void MoveAvatarTo(LevelInfo* level);
    void UpdateEpisodeLabel();

    std::vector<EpisodeTemplate> _episodeInfos;
    MapSettings _settings;
    LevelController& _levels;
    DragCamera& _camera;
    bool _built = false;
    bool _isPhone = true;
    float _episodeLength = 0.0f;
    Vector2 _startCameraOffset{};
    Vector3 _scaleEpisode = Vector3::One();
    Vector2 _containerPosition{};
    std::vector<std::unique_ptr<EpisodeInfo>> _existedEpisodeInfos;
    // Every marker in level order.
    std::vector<LevelInfo*> _allLevels;
    float _currentOffset = 0.0f;
    std::int32_t _episodeCount = 0;
    std::int32_t _levelCount = 0;
    LevelInfo* _avatarLevel = nullptr;
    std::int32_t _nearestEpisode = -1;
    std::string _episodeNumLabel;
    bool _holdCompletions = false;
    std::vector<std::int32_t> _heldCompletions;
    Connection _levelCompleted;
    ConnectionList _episodeUnlocks;
};

} // namespace twinspot
