#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace twinspot {

// One animated property of a clip: keyframes (time in seconds, value) interpolated linearly.
struct AnimationTrack {
    enum class Property {
        Scale,
        Alpha,
        PositionX,
        PositionY,
        Rotation
    };
    Property property = Property::Scale;
    std::vector<std::pair<float, float>> keys;

    float Evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

// Plays named clips on its node: uniform scale, alpha (of the node's canvas group, else its graphic),
// anchored position and rotation. Triggers name the clip they start (a trigger without a mapping plays the
// clip of the same name). The first clip added is the default one.
class Animator final : public ComponentOf<Animator> {
public:
    void AddClip(AnimationClip clip);
    void MapTrigger(std::string trigger, std::string clip);
    // Plays the default clip from its start.
    void Play();
    // Plays the named clip from its start; false when there is no such clip.
    bool Play(const std::string& clip);
    bool SetTrigger(const std::string& trigger);
    void Stop();
    bool IsPlaying() const { return _playing; }
    // The clip playing (or, when none is, the default clip); nullptr without clips.
    const AnimationClip* CurrentClip() const;
    // Seconds of the current clip; 0 without clips.
    float CurrentClipLength() const;
    // Seconds of the named clip; 0 when there is no such clip.
    float ClipLength(const std::string& clip) const;
    float PlaybackTime() const { return _time; }
    // Puts the current clip at a time and applies it.
    void Sample(float time);

protected:
    void Update() override;

private:
    void Apply(const AnimationClip& clip, float time);

    std::vector<AnimationClip> _clips;
    std::vector<std::pair<std::string, std::string>> _triggers;
    std::size_t _current = 0;
    float _time = 0.0f;
    bool _playing = false;
};

} // namespace twinspot
