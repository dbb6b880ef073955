/*
 * Builds an episode's markers and runs the fade of its clouds. Init fills the marker list in
 * number order; UnlockEpisode either hides the clouds or sets _fading, and Update then lowers
 * their alpha until none is visible. The template is held by reference, so it has to outlive the
 * episode.
 */
#include "progression/map/EpisodeInfo.h"

#include <algorithm>

namespace twinspot {

EpisodeInfo::EpisodeInfo(const EpisodeTemplate& episodeTemplate, Vector2 position, Vector3 scale)
    : _template(episodeTemplate), _position(position), _scale(scale),
      _clouds(static_cast<std::size_t>(std::max(episodeTemplate.cloudCount, 0))) {}

void EpisodeInfo::Init(std::int32_t levelOffset, std::int32_t num) {
    _episodeNum = num;
    _levelsList.clear();
    const bool generated = _template.levelCreationMode == LevelCreationMode::Generated;
    const std::int32_t count = generated ? std::max(_template.levelCount, 0) : 0;
    _levelsList.resize(static_cast<std::size_t>(count) + _template.handPlacedLevels.size());
    std::int32_t number = levelOffset;
    for (std::int32_t i = 0; i < count; ++i) {
        // The half step centres each marker in its share of the path: with step 1 and 4 markers
        // the times are 0.125, 0.375, 0.625 and 0.875. A count of 0 never reaches this division.
        const float time = _template.stepBetweenLevels / static_cast<float>(count) * (static_cast<float>(i) + 0.5f);
        _levelsList[static_cast<std::size_t>(i)].Init(*this, number++,
                                                      ToWorld(_template.path.PointAtTime(time, EndOfPath::Loop)));
    }
    for (std::size_t k = 0; k < _template.handPlacedLevels.size(); ++k) {
        _levelsList[static_cast<std::size_t>(count) + k].Init(*this, number++, ToWorld(_template.handPlacedLevels[k]));
    }
}

void EpisodeInfo::UnlockEpisode(bool isInstant) {
    if (_isUnlocked) {
        return;
    }
    _isUnlocked = true;
    if (isInstant) {
        for (auto& cloud : _clouds) {
            cloud = Cloud{0.0f, false};
        }
    } else {
        // Without clouds there is nothing to fade, but the event is still raised.
        _fading = !_clouds.empty();
        EpisodeUnlocked.Invoke();
    }
}

void EpisodeInfo::Update(float deltaTime) {
    if (!_fading) {
        return;
    }
    // Worked out afresh from the clouds, so it stays off after the update that hides the last one.
    _fading = false;
    for (auto& cloud : _clouds) {
        if (!cloud.visible) {
            continue;
        }
        cloud.alpha = std::max(0.0f, cloud.alpha - deltaTime / CLOUD_FADE_SECONDS);
        cloud.visible = cloud.alpha > 0.0f;
        _fading = _fading || cloud.visible;
    }
}

} // namespace twinspot
