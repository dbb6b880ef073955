/*
 * Lays the episodes out in a row along x and turns the level controller's progress into marker
 * states, avatar position and camera bounds. Build must run before SetupMarkers, because the
 * markers come from the spawned episodes. From then on a completion either waits in a list or is
 * shown at once, and showing it can unlock an episode, which spawns another at the end of the row.
 * The running episode and level totals number everything spawned, so spawning order is also level
 * order.
 */
#include "progression/map/MapController.h"

#include <algorithm>
#include <limits>

#include "configs/ConfigRecords.h"
#include "engine/world/DragCamera.h"
#include "progression/levels/LevelController.h"

namespace twinspot {

MapController::MapController(std::vector<EpisodeTemplate> episodeInfos, MapSettings settings, LevelController& levels,
                             DragCamera& camera)
    : _episodeInfos(std::move(episodeInfos)), _settings(settings), _levels(levels), _camera(camera) {}

// Works in both orientations: 1920 by 1080 gives 1.78 and is a phone, 1536 by 2048 gives 1.33 and
// is a tablet. An empty size counts as a phone, which also avoids dividing by zero.
bool MapController::IsPhoneScreen(Vector2 screenSize) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
        return true;
    }
    const float aspect = std::max(screenSize.x / screenSize.y, screenSize.y / screenSize.x);
    return aspect >= SCREEN_RATIO_PHONE;
}

void MapController::Build(Vector2 screenSize) {
    if (_built) {
        return;
    }
    _built = true;
    _isPhone = IsPhoneScreen(screenSize);
    _containerPosition = _settings.globalMapContainer;
    if (_isPhone) {
        _episodeLength = _settings.episodeLengthPhone;
        _startCameraOffset = _settings.startCameraOffsetPhone;
        _scaleEpisode = _episodeInfos.empty() ? Vector3::One() : _episodeInfos.front().scale;
    } else {
        _episodeLength = _settings.episodeLengthPad;
        _startCameraOffset = _settings.startCameraOffsetPad;
        _scaleEpisode = Vector3::One();
        _containerPosition.y -= PAD_CONTAINER_DROP;
    }
    _camera.SetMinBounds(_startCameraOffset);
    _camera.SetMaxBounds(_startCameraOffset);
    for (const auto& episodeTemplate : _episodeInfos) {
        SpawnEpisode(episodeTemplate);
    }
    // Runs after the templates have each been spawned once. With 4 templates, a furthest episode
    // of 3 and 2 to prespawn, it goes on while the count is below 5 and so adds one episode. The
    // empty check also protects the modulo in SpawnExtraEpisode.
    while (!_episodeInfos.empty() && _episodeCount < _levels.LastEpisodeNum() + _settings.episodeFrontPrespawnCount) {
        SpawnExtraEpisode();
    }
    UpdateEpisodeLabel();
}

void MapController::SpawnEpisode(const EpisodeTemplate& episodeTemplate) {
    auto episode = std::make_unique<EpisodeInfo>(
        episodeTemplate, Vector2{_containerPosition.x + _currentOffset, _containerPosition.y}, _scaleEpisode);
    _currentOffset += _episodeLength;
    // Both totals must still exclude this episode here, as they serve as its first level number
    // and its own number.
    episode->Init(_levelCount, _episodeCount);
    _episodeUnlocks.Add(episode->EpisodeUnlocked.Add(this, &MapController::OnEpisodeUnlocked));
    ++_episodeCount;
    _levelCount += episode->LevelCount();
    for (auto& level : episode->Levels()) {
        // These pointers stay valid when _existedEpisodeInfos grows, because each episode is held
        // by a unique_ptr and does not move.
        _allLevels.push_back(&level);
    }
    _levels.AddLevelToList(episode->EpisodeNum(), episode->LevelCount());
    _existedEpisodeInfos.push_back(std::move(episode));
    // The offset already points past this episode, so one length is taken off. After three
    // episodes of 16.2 it is 48.6, and the bound is 32.4 less the start offset.
    _camera.SetMaxBounds({_currentOffset - _episodeLength - _startCameraOffset.x, _startCameraOffset.y});
}

void MapController::SpawnExtraEpisode() {
    const auto index = static_cast<std::size_t>(_episodeCount) % _episodeInfos.size();
    SpawnEpisode(_episodeInfos[index]);
}

void MapController::OnEpisodeUnlocked() { SpawnExtraEpisode(); }

void MapController::SetupMarkers(const LevelBalanceLibrary& balance) {
    const std::int32_t last = _levels.LastLevelNum();
    // No episode may be spawned while this loop runs, since spawning appends to _allLevels. With a
    // frontier of 5, levels 0 to 4 are completed, 5 is unlocked and the rest are locked.
    for (LevelInfo* level : _allLevels) {
        const std::int32_t number = level->LevelNumber();
        level->Setup(last >= number, last > 0 && number < last, balance.GetLevelBalanceInfo(number));
    }
    // A second call refreshes the markers without subscribing again, which would show each
    // completion twice.
    if (_levelCompleted.Token() == 0) {
        _levelCompleted = _levels.LevelCompleted.Add(this, &MapController::OnLevelCompleted);
    }
    LevelInfo* frontier = ClampedLevel(last);
    if (frontier != nullptr) {
        _camera.MoveToInstant(frontier->Position());
    }
    MoveAvatarTo(frontier);
    UpdateEpisodeLabel();
}

void MapController::OnLevelCompleted(std::int32_t number) {
    if (_holdCompletions) {
        _heldCompletions.push_back(number);
        return;
    }
    ShowCompletion(number);
}

void MapController::ShowHeldCompletions() {
    for (const std::int32_t number : _heldCompletions) {
        ShowCompletion(number);
    }
    _heldCompletions.clear();
}

void MapController::ShowCompletion(std::int32_t number) {
    MoveAvatarTo(nullptr);
    LevelInfo* completed = ClampedLevel(number);
    if (completed == nullptr) {
        return;
    }
    completed->CompleteLevel();
    _camera.MoveTo(completed->Position(), _settings.completedLevelCameraSeconds);
    // The controller's frontier is used instead of number + 1, so held completions shown in a row
    // all send the avatar to the latest frontier.
    MoveAvatarTo(ClampedLevel(_levels.LastLevelNum()));
    // Not clamped, unlike the lookups above: after the map's last marker there is nothing to
    // unlock.
    if (LevelInfo* next = Level(number + 1)) {
        next->UnlockLevel(false);
    }
}

LevelInfo* MapController::Level(std::int32_t number) const {
    if (number < 0 || number >= static_cast<std::int32_t>(_allLevels.size())) {
        return nullptr;
    }
    return _allLevels[static_cast<std::size_t>(number)];
}

LevelInfo* MapController::ClampedLevel(std::int32_t number) const {
    if (_allLevels.empty()) {
        return nullptr;
    }
    // With 30 markers, number 37 yields marker 29, so a frontier past the end still has a place on
    // the map.
    return Level(std::clamp<std::int32_t>(number, 0, static_cast<std::int32_t>(_allLevels.size()) - 1));
}

void MapController::MoveAvatarTo(LevelInfo* level) {
    if (_avatarLevel != nullptr) {
        _avatarLevel->SetAvatar(false);
    }
    _avatarLevel = level;
    if (_avatarLevel != nullptr) {
        _avatarLevel->SetAvatar(true);
    }
}

void MapController::Update(float deltaTime) {
    for (auto& episode : _existedEpisodeInfos) {
        episode->Update(deltaTime);
    }
    UpdateEpisodeLabel();
}

void MapController::UpdateEpisodeLabel() {
    const Vector2 camera = _camera.Position();
    std::int32_t nearest = -1;
    float best = std::numeric_limits<float>::max();
    for (const auto& episode : _existedEpisodeInfos) {
        const Vector2 d = episode->Position() - camera;
        const float distance = d.x * d.x + d.y * d.y;
        // Squared distances are enough for comparing. On a tie the earlier episode stays, and
        // without episodes nearest remains -1 and the label empty.
        if (distance < best) {
            best = distance;
            nearest = episode->EpisodeNum();
        }
    }
    if (nearest != _nearestEpisode) {
        _nearestEpisode = nearest;
        _episodeNumLabel = nearest < 0 ? std::string() : std::to_string(nearest + 1);
    }
}

} // namespace twinspot
