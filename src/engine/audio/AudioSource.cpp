/*
 * Keeps a source's playing, paused and position state and mirrors it on a mixer channel when one
 * is to be had. Play registers the source with the audio output and starts a channel; Advance then
 * moves the position on and stops a clip that has ended, without asking the mixer. A channel of -1
 * means that nothing is heard, while the state runs on as usual.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <SDL_mixer.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/frame/EngineClock.h"
#include "engine/frame/EngineContext.h"

namespace twinspot {

AudioSource::AudioSource() = default;

AudioSource::AudioSource(const AudioSource& other) = default;

AudioSource::~AudioSource() {
    StopChannel();
    if (_audio != nullptr) {
        // The output holds a plain pointer to this source, which must not outlive it.
        _audio->Untrack(this);
    }
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Comes before the exchange because a running channel still reads the old clip's samples,
    // which may be freed with it.
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetTime(double seconds) {
    const double length = _clip ? _clip->Length() : 0.0;
    _time = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, length);
    if (_playing) {
        // The mixer cannot seek a playing channel: start it again at the new position.
        StopChannel();
        StartChannel();
        // A newly started channel runs, so a paused source has to pause it again.
        if (_paused && _channel >= 0) {
            _audio->Mixer().Pause(_channel);
        }
    }
}

void AudioSource::SetOutput(std::shared_ptr<AudioMixerGroup> group) {
    _output = std::move(group);
    ApplyVolume();
}

void AudioSource::Play() {
    if (_clip == nullptr) {
        return;
    }
    StopChannel();
    // SetTime can leave the position exactly at the end, where nothing is left to play.
    if (_time >= _clip->Length()) {
        _time = 0.0;
    }
    _playing = true;
    _paused = false;
    _audio = &Engine().GetAudio();
    _audio->Track(this);
    StartChannel();
    if (_audio->_onPlay) {
        _audio->_onPlay(*_clip);
    }
}

void AudioSource::Stop() {
    StopChannel();
    _playing = false;
    _paused = false;
    _time = 0.0;
    if (_audio != nullptr) {
        _audio->Untrack(this);
    }
}

void AudioSource::Pause() {
    if (!_playing || _paused) {
        return;
    }
    _paused = true;
    if (_channel >= 0) {
        _audio->Mixer().Pause(_channel);
    }
}

void AudioSource::UnPause() {
    if (!_paused) {
        return;
    }
    _paused = false;
    if (_channel >= 0) {
        _audio->Mixer().Resume(_channel);
    }
}

float AudioSource::EffectiveVolume() const {
    return _volume * (_output ? _output->Gain() : 1.0f) * Engine().GetAudio().Volume();
}

void AudioSource::Advance(double seconds) {
    if (!IsPlaying() || seconds <= 0.0) {
        return;
    }
    const double length = _clip->Length();
    _time += seconds;
    if (_time < length) {
        return;
    }
    if (_loop && length > 0.0) {
        // Keeps the overshoot: a 2 s clip at 1.9 s advanced by 0.25 s lands on 0.15 s. A clip of
        // zero length takes the other branch, as fmod by zero gives NaN.
        _time = std::fmod(_time, length);
    } else {
        Stop();
    }
}

void AudioSource::Update() { Advance(Time::UnscaledDeltaTime()); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::StartChannel() {
    if (_audio == nullptr) {
        return;
    }
    Audio& audio = *_audio;
    Mix_Chunk* chunk = _clip ? _clip->Chunk() : nullptr;
    // Clips decoded under the dummy driver have chunks too, so the device is checked as well.
    if (audio.CurrentDevice() != Audio::Device::Speakers || chunk == nullptr) {
        return;
    }
    if (_time > 0.0) {
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        audio.Mixer().QuerySpec(&frequency, &format, &channels);
        const auto frameBytes = static_cast<Uint32>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
        // Cut to whole frames before multiplying, so that playback never starts inside a frame:
        // 0.5 s at 44100 Hz in 16-bit stereo is 22050 * 4 = 88200 bytes.
        const auto offset = static_cast<Uint32>(_time * frequency) * frameBytes;
        if (frameBytes == 0 || offset >= chunk->alen) {
            return;
        }
        _offsetChunk = std::make_unique<Mix_Chunk>(Mix_Chunk{0, chunk->abuf + offset, chunk->alen - offset, chunk->volume});
        chunk = _offsetChunk.get();
    }
    _channel = audio.AcquireChannel();
    if (_channel < 0) {
        return;
    }
    if (audio.Mixer().PlayChannel(_channel, chunk, _loop ? -1 : 0) < 0) {
        audio.ReleaseChannel(_channel);
        _channel = -1;
        return;
    }
    // The channel may still carry the volume of the source that had it before.
    ApplyVolume();
}

void AudioSource::StopChannel() {
    if (_channel >= 0) {
        // Halted before it is given back, or the next source could receive a channel that still
        // sounds. The offset chunk goes last, since the mixer reads it until the halt.
        _audio->Mixer().HaltChannel(_channel);
        _audio->ReleaseChannel(_channel);
        _channel = -1;
    }
    _offsetChunk.reset();
}

void AudioSource::ApplyVolume() {
    if (_channel >= 0) {
        // Group gains above 1 can push the product past MIX_MAX_VOLUME, where SDL_mixer caps it.
        _audio->Mixer().Volume(_channel, static_cast<int>(std::lround(EffectiveVolume() * MIX_MAX_VOLUME)));
    }
}

} // namespace twinspot
