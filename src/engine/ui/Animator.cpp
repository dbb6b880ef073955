/*
 * Plays keyframed clips on a node. Play and SetTrigger choose a clip and show its first frame at
 * once; Update then moves the time on each frame and hands it to Sample, which stores it and has
 * Apply write each track's value to the node. Clips are only ever added, so the current index
 * stays valid once there is one.
 */
#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/frame/EngineClock.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace twinspot {

// Keys must be in ascending time order. Outside their range the first or last value holds; between
// two keys the value is linear: with (0, 1) and (0.5, 2), time 0.25 gives 1 + 1 * 0.25 / 0.5 =
// 1.5.
float AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().first) {
        return keys.front().second;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].first) {
            const auto& [t0, v0] = keys[i - 1];
            const auto& [t1, v1] = keys[i];
            const float span = t1 - t0;
            return span > 0.0f ? v0 + (v1 - v0) * (time - t0) / span : v1;
        }
    }
    return keys.back().second;
}

void Animator::AddClip(AnimationClip clip) { _clips.push_back(std::move(clip)); }

void Animator::MapTrigger(std::string trigger, std::string clip) { _triggers.emplace_back(std::move(trigger), std::move(clip)); }

void Animator::Play() {
    if (!_clips.empty()) {
        Play(_clips.front().name);
    }
}

bool Animator::Play(const std::string& clip) {
    for (std::size_t i = 0; i < _clips.size(); ++i) {
        if (_clips[i].name == clip) {
            _current = i;
            _playing = true;
            Sample(0.0f);
            return true;
        }
    }
    return false;
}

bool Animator::SetTrigger(const std::string& trigger) {
    for (const auto& [name, clip] : _triggers) {
        if (name == trigger) {
            return Play(clip);
        }
    }
    return Play(trigger);
}

void Animator::Stop() { _playing = false; }

// The pointer leads into the clip vector, so a later AddClip may invalidate it.
const AnimationClip* Animator::CurrentClip() const { return _clips.empty() ? nullptr : &_clips[_current]; }

float Animator::CurrentClipLength() const {
    const AnimationClip* clip = CurrentClip();
    return clip != nullptr ? clip->length : 0.0f;
}

float Animator::ClipLength(const std::string& clip) const {
    for (const auto& c : _clips) {
        if (c.name == clip) {
            return c.length;
        }
    }
    return 0.0f;
}

void Animator::Sample(float time) {
    _time = time;
    if (const AnimationClip* clip = CurrentClip()) {
        Apply(*clip, time);
    }
}

void Animator::Update() {
    const AnimationClip* clip = CurrentClip();
    if (!_playing || clip == nullptr) {
        return;
    }
    float time = _time + Time::DeltaTime();
    if (time >= clip->length) {
        // A loop keeps the overshoot so its pace stays even: 0.9 + 0.3 in a clip of 1 s continues
        // at 0.2. Any other clip, or a loop of zero length, stops exactly at its end, and that
        // last frame is still applied.
        if (clip->loop && clip->length > 0.0f) {
            time = std::fmod(time, clip->length);
        } else {
            time = clip->length;
            _playing = false;
        }
    }
    Sample(time);
}

void Animator::Apply(const AnimationClip& clip, float time) {
    Node& node = GetNode();
    for (const auto& track : clip.tracks) {
        const float value = track.Evaluate(time);
        switch (track.property) {
        case AnimationTrack::Property::Scale:
            node.SetLocalScale(Vector3(value, value, 1.0f));
            break;
        case AnimationTrack::Property::Alpha:
            if (auto* group = node.GetComponent<CanvasGroup>()) {
                group->SetAlpha(value);
            } else if (auto* graphic = node.GetComponent<Graphic>()) {
                graphic->SetAlpha(value);
            }
            break;
        case AnimationTrack::Property::PositionX:
            // Each axis keeps the other's present value, so an X and a Y track can run in one
            // clip.
            node.SetAnchoredPosition({value, node.AnchoredPosition().y});
            break;
        case AnimationTrack::Property::PositionY:
            node.SetAnchoredPosition({node.AnchoredPosition().x, value});
            break;
        case AnimationTrack::Property::Rotation:
            node.SetLocalRotation(value);
            break;
        }
    }
}

} // namespace twinspot
