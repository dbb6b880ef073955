#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"

struct Mix_Chunk;

namespace twinspot {

class Audio;
class AudioClip;
class AudioMixerGroup;

// Plays one clip at a time on its node: volume, looping, start position, pause, and the mixer group it
// goes through. Its state (playing, paused, position) is kept here and advanced once per frame by real
// time, so it is the same with speakers and with the null device; the mixer only mirrors it. Disabling
// the component stops it. Main thread only.
class AudioSource final : public ComponentOf<AudioSource> {
public:
    AudioSource();
    // A copy takes the settings (clip, volume, loop, pitch, output), not the playback. Defined where the
    // chunk is complete.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // Stops what was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }
    // Position in seconds: where the next Play starts, and where playback is while playing.
    double Time() const { return _time; }
    void SetTime(double seconds);
    const std::shared_ptr<AudioMixerGroup>& Output() const { return _output; }
    void SetOutput(std::shared_ptr<AudioMixerGroup> group);

    // Starts the clip from Time() (from the start after it ended). Without a clip nothing happens.
    void Play();
    void Stop();
    void Pause();
    void UnPause();

    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _playing && _paused; }
    // The volume that reaches the output: own volume x mixer group gains x global volume.
    float EffectiveVolume() const;

    // Moves the playback position on; the frame loop does it through Update.
    void Advance(double seconds);

protected:
    void Update() override;
    void OnDisable() override;

private:
    friend class Audio;

    void StartChannel();
    void StopChannel();
    void ApplyVolume();

    std::shared_ptr<AudioClip> _clip;
    std::shared_ptr<AudioMixerGroup> _output;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    Fresh<double> _time;
    Fresh<bool> _playing;
    Fresh<bool> _paused;
    Fresh<int, -1> _channel;
    // The output this source plays on, its stage's, taken when it first plays (a source that never
    // played has nothing to give back).
    Fresh<Audio*> _audio;
    // Plays the clip from a later start position: a view into the clip's samples, owning nothing.
    Fresh<std::unique_ptr<Mix_Chunk>> _offsetChunk;
};

} // namespace twinspot
