/*
 * Plays one clip at a time on the node's AudioSource, with optional volume fades and a timed
 * return to the pool. Initialize binds the source, LoadData sets the clip and keeps its volume,
 * and the play calls use both. Update advances the running fade and the delete timer, so neither
 * moves on unless the component is updated. Starting one fade cancels the other, so the two never
 * write the volume together.
 */
#include "services/audio/AudioPlayer.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/frame/EngineClock.h"
#include "engine/scene/Node.h"
#include "services/audio/AudioPool.h"

namespace twinspot {
namespace {

float Clamp01(double value) { return static_cast<float>(std::clamp(value, 0.0, 1.0)); }

} // namespace

void AudioPlayer::Initialize(AudioPool* pool) {
    _pool = pool;
    _source = GetNode().GetComponent<AudioSource>();
    if (AudioSource* source = _source.Get()) {
        source->SetOutput(_defaultMixer);
    }
}

void AudioPlayer::LoadData(const ClipData& data) {
    if (AudioSource* source = _source.Get()) {
        source->Stop();
        source->SetClip(data.Clip);
    }
    _data = data;
    _isReady = true;
}

void AudioPlayer::PlayOnce(const ClipData& data) {
    if (AudioSource* source = _source.Get()) {
        source->SetLoop(false);
    }
    LoadData(data);
    Play(0.0, false);
    // A 2.5 s clip is cleared on the first Update at least 2.5 s from now; with no clip the length
    // is 0 and the player is cleared at once.
    Delete(static_cast<float>(AudioLen()));
}

void AudioPlayer::Play(double startFrom, bool looped) {
    StopRoutines();
    if (AudioSource* source = _source.Get()) {
        source->SetLoop(looped);
        source->SetTime(startFrom);
        source->SetVolume(_data.Volume);
        source->Play();
    }
}

void AudioPlayer::Stop() {
    StopRoutines();
    if (AudioSource* source = _source.Get()) {
        source->Stop();
    }
}

void AudioPlayer::SmoothPlay(double startFrom, bool looped, float delay) {
    // Cancelled first, so that a call during a fade-out turns the volume back up from where it
    // stands.
    _stopRoutine.reset();
    if (_playRoutine) {
        return;
    }
    AudioSource* source = _source.Get();
    if (source == nullptr) {
        return;
    }
    source->SetLoop(looped);
    source->SetTime(startFrom);
    // From a partly raised volume the rise starts ratio x delay later, from where the volume stands.
    FadeIn fade;
    fade.start = source->Volume();
    fade.target = _data.Volume;
    // A target of 0 would divide by zero.
    const float ratio = fade.target == 0.0f ? 0.0f : std::clamp(fade.start / fade.target, 0.0f, 1.0f);
    const double now = Time::Now();
    // With start 0.25, target 0.5 and delay 2, ratio is 0.5: the volume holds at 0.25 for 1 s,
    // then climbs to 0.5 over the next 2 s.
    fade.t0 = now + static_cast<double>(ratio * delay);
    fade.delay = delay;
    fade.d = now - fade.t0;
    source->Play();
    _playRoutine = fade;
    StepFadeIn();
}

void AudioPlayer::SmoothStop(float delay) {
    if (_stopRoutine) {
        return;
    }
    _playRoutine.reset();
    AudioSource* source = _source.Get();
    if (source == nullptr) {
        return;
    }
    _stopRoutine = FadeOut{source->Volume(), Time::Now(), delay};
    StepFadeOut();
}

void AudioPlayer::Pause() {
    if (AudioSource* source = _source.Get()) {
        source->Pause();
    }
}

void AudioPlayer::Unpause() {
    if (AudioSource* source = _source.Get()) {
        source->UnPause();
    }
}

void AudioPlayer::OverrideMixer(std::shared_ptr<AudioMixerGroup> group) {
    if (AudioSource* source = _source.Get()) {
        source->SetOutput(std::move(group));
    }
}

void AudioPlayer::Delete(float time) {
    // Zero or less clears inside this call; a positive time replaces one set earlier.
    if (time <= 0.0f) {
        Clear();
        return;
    }
    _deleteAt = Time::Now() + static_cast<double>(time);
}

double AudioPlayer::AudioLen() const { return _data.Clip ? _data.Clip->Length() : 0.0; }

bool AudioPlayer::IsPlaying() const {
    const AudioSource* source = _source.Get();
    return source != nullptr && source->IsPlaying();
}

void AudioPlayer::Update() {
    if (_playRoutine) {
        StepFadeIn();
    }
    if (_stopRoutine) {
        StepFadeOut();
    }
    if (_deleteAt && Time::Now() >= *_deleteAt) {
        Clear();
    }
}

void AudioPlayer::StepFadeIn() {
    FadeIn& fade = *_playRoutine;
    AudioSource* source = _source.Get();
    if (source == nullptr) {
        _playRoutine.reset();
        return;
    }
    // Tests d from the previous step, so the fade ends one step after progress has reached 1.
    // Resetting the routine destroys what fade refers to, hence the return.
    if (fade.d > static_cast<double>(fade.delay)) {
        source->SetVolume(fade.target);
        _playRoutine.reset();
        return;
    }
    fade.d = Time::Now() - fade.t0;
    // A delay of 0 jumps straight to the target instead of dividing by zero; before t0 the clamp
    // holds progress at 0.
    const float progress = fade.delay > 0.0f ? Clamp01(fade.d / static_cast<double>(fade.delay)) : 1.0f;
    source->SetVolume(fade.start + progress * (fade.target - fade.start));
}

void AudioPlayer::StepFadeOut() {
    const FadeOut& fade = *_stopRoutine;
    AudioSource* source = _source.Get();
    if (source == nullptr) {
        _stopRoutine.reset();
        return;
    }
    const double d = Time::Now() - fade.t0;
    const float progress = fade.delay > 0.0f ? Clamp01(d / static_cast<double>(fade.delay)) : 1.0f;
    source->SetVolume(Clamp01(1.0 - static_cast<double>(progress)) * fade.start);
    if (d > static_cast<double>(fade.delay)) {
        // Stop resets _stopRoutine, which ends the life of what fade refers to, so nothing may
        // read fade after this.
        Stop();
    }
}

void AudioPlayer::StopRoutines() {
    _playRoutine.reset();
    _stopRoutine.reset();
}

void AudioPlayer::Clear() {
    _deleteAt.reset();
    StopRoutines();
    if (AudioSource* source = _source.Get()) {
        source->Stop();
        source->SetClip(nullptr);
        source->SetPitch(1.0f);
    }
    _data = ClipData{};
    _isReady = false;
    if (_pool != nullptr) {
        // Comes last, once the clip, timer and fades are gone, so that the pool gets back a blank
        // player it can hand out again.
        _pool->Despawn(this);
    }
}

} // namespace twinspot
