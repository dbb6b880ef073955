#pragma once

#include <cstdint>
#include <vector>

#include "core/events/Event.h"
#include "core/utils/Vector2.h"
#include "engine/math/Vector3.h"
#include "progression/map/EpisodeTemplate.h"
#include "progression/map/LevelInfo.h"

namespace twinspot {

// One episode on the map, made from a template at a place and scale: its level markers in level order
// and the clouds that cover it until it is unlocked. Unlocking fades every cloud out over
// CLOUD_FADE_SECONDS (or hides them at once) and, when not instant, raises EpisodeUnlocked. Markers point
// back at their episode, so an episode stays where it was made (the map holds it by pointer).
class EpisodeInfo {
public:
    static constexpr float CLOUD_FADE_SECONDS = 0.5f;

    struct Cloud {
        float alpha = 1.0f;
        bool visible = true;
    };

    EpisodeInfo(const EpisodeTemplate& episodeTemplate, Vector2 position, Vector3 scale);
    EpisodeInfo(const EpisodeInfo&) = delete;
    EpisodeInfo& operator=(const EpisodeInfo&) = delete;

    // Numbers the episode and makes its markers: the generated ones along the path (marker i at path
    // time step / count x (i + 0.5)), then the hand-placed ones, numbered on from levelOffset.
    void Init(std::int32_t levelOffset, std::int32_t num);
    void UnlockEpisode(bool isInstant);
    // Advances the clouds' fade.
    void Update(float deltaTime);

    std::int32_t EpisodeNum() const { return _episodeNum; }
    std::int32_t LevelCount() const { return static_cast<std::int32_t>(_levelsList.size()); }
    bool IsUnlocked() const { return _isUnlocked; }
    std::vector<LevelInfo>& Levels() { return _levelsList; }
    const std::vector<LevelInfo>& Levels() const { return _levelsList; }
    const std::vector<Cloud>& Clouds() const { return _clouds; }
    Vector2 Position() const { return _position; }
    Vector3 Scale() const { return _scale; }
    // The world position of a point given in the episode's own units.
    Vector2 ToWorld(Vector2 local) const { return _position + Vector2{local.x * _scale.x, local.y * _scale.y}; }

    Event<> EpisodeUnlocked;

private:
    const EpisodeTemplate& _template;
    Vector2 _position;
    Vector3 _scale;
    std::int32_t _episodeNum = 0;
    bool _isUnlocked = false;
    bool _fading = false;
    std::vector<LevelInfo> _levelsList;
    std::vector<Cloud> _clouds;
};

} // namespace twinspot
