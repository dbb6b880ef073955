#pragma once

#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "services/audio/ClipData.h"

namespace twinspot {

class AudioMixerGroup;
class AudioPool;
class AudioSource;

// One pooled player: an audio source on the same node, the clip it was given, and its two fades, which
// run once per frame on game time. A player in use is active; Delete hands it back to its pool.
class AudioPlayer final : public ComponentOf<AudioPlayer> {
public:
    AudioPlayer() = default;

    void SetDefaultMixer(std::shared_ptr<AudioMixerGroup> group) { _defaultMixer = std::move(group); }

    // Takes the audio source of the node and routes it to the default channel.
    void Initialize(AudioPool* pool);

    // Stops the source, keeps the data and sets its clip.
    void LoadData(const ClipData& data);
    // Plays the data once and hands the player back after the clip's length.
    void PlayOnce(const ClipData& data);
    void Play(double startFrom, bool looped);
    void Stop();
    // Fades in towards the data's volume over delay seconds (see the fade rules in the source).
    void SmoothPlay(double startFrom, bool looped, float delay);
    void SmoothStop(float delay);
    void Pause();
    void Unpause();
    void OverrideMixer(std::shared_ptr<AudioMixerGroup> group);
    // After time seconds of game time: clears the player and hands it back to the pool.
    void Delete(float time);

    bool IsReady() const { return _isReady; }
    double AudioLen() const;
    AudioSource* Source() const { return _source.Get(); }
    bool IsPlaying() const;
    bool IsStopping() const { return _stopRoutine.has_value(); }
    bool IsBeginPlaying() const { return _playRoutine.has_value(); }
    const ClipData& Data() const { return _data; }

protected:
    void Update() override;

private:
    struct FadeIn {
        float start = 0.0f;
        float target = 0.0f;
        double t0 = 0.0;
        float delay = 0.0f;
        double d = 0.0;
    };
    struct FadeOut {
        float start = 0.0f;
        double t0 = 0.0;
        float delay = 0.0f;
    };

    void StepFadeIn();
    void StepFadeOut();
    void StopRoutines();
    void Clear();

    std::shared_ptr<AudioMixerGroup> _defaultMixer;
    Fresh<Ref<AudioSource>> _source;
    Fresh<AudioPool*> _pool;
    Fresh<ClipData> _data;
    Fresh<bool> _isReady;
    Fresh<std::optional<FadeOut>> _stopRoutine;
    Fresh<std::optional<FadeIn>> _playRoutine;
    Fresh<std::optional<double>> _deleteAt;
};

} // namespace twinspot
