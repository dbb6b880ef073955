/*
 * Opens and closes the sound output, decodes sound files into clips and lends mixer channels to
 * the sources. Open tries the real driver, then SDL's dummy one, and stays on the Null device
 * unless the first succeeds. A source is tracked from Play until Stop, which is how volume changes
 * and Close reach it. Decode takes the mixer's path or the plain WAV path depending on whether the
 * mixer is open.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <SDL.h>
#include <SDL_mixer.h>

#include "core/log/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/ReportOnce.h"

namespace twinspot {
namespace {

constexpr std::string_view LOG_NAME = "Audio";
constexpr int INITIAL_CHANNELS = 32;

} // namespace

Audio::~Audio() { Close(); }

Audio::Device Audio::Open(const AudioSettings& settings) {
    Close();
    // Null from here on, so that a failure below still leaves a device to run on.
    _device = Device::Null;
    if (settings.headless) {
        return _device;
    }
    std::string error;
    if (OpenMixer(settings, nullptr, error)) {
        _device = Device::Speakers;
        return _device;
    }
    Log::Warning(LOG_NAME, "No sound device (" + error + "); the game runs silent");
    // SDL's dummy driver plays into nothing, but lets clips decode into the mixer's format.
    if (!OpenMixer(settings, "dummy", error)) {
        Log::Warning(LOG_NAME, "No mixer at all (" + error + "); only WAV clips can be timed");
    }
    return _device;
}

bool Audio::OpenMixer(const AudioSettings& settings, const char* driver, std::string& error) {
    const MixerLibrary* mixer = MixerLibrary::Load(error);
    if (mixer == nullptr) {
        return false;
    }
    if (driver != nullptr) {
        // Over SDL_AUDIODRIVER too: that variable may name the very driver that just failed.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    } else {
        // Drops the dummy driver an earlier Open may have forced, so that a reopened output looks
        // for real speakers again.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    mixer->Init(MIX_INIT_OGG);
    if (mixer->OpenAudio(settings.frequency, MIX_DEFAULT_FORMAT, 2, settings.chunkSize) != 0) {
        // The reason is copied before the shutdown calls, which could overwrite SDL's error.
        error = SDL_GetError();
        mixer->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    _mixer = mixer;
    _channelCount = mixer->AllocateChannels(INITIAL_CHANNELS);
    _freeChannels.clear();
    // Filled from the highest number down because channels are taken from the back: with 32
    // channels, 31 goes in first and 0 is handed out first.
    for (int channel = _channelCount; channel-- > 0;) {
        _freeChannels.push_back(channel);
    }
    // Set last: a decoding worker that sees the flag goes straight to _mixer, which must be in
    // place by then.
    _mixerOpen = true;
    return true;
}

void Audio::Close() {
    if (_mixerOpen) {
        for (AudioSource* source : _playing) {
            // Channels are given back while the mixer still works. StopChannel does not untrack
            // the source, so the list can be walked here, and the source goes on keeping time as
            // playing.
            source->StopChannel();
        }
        _mixer->HaltChannel(-1);
        _mixer->CloseAudio();
        _mixer->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _mixerOpen = false;
    }
    _freeChannels.clear();
    _channelCount = 0;
    _device = Device::Closed;
}

void Audio::SetVolume(float volume) {
    // Clamping would let a NaN through, so it becomes silence here.
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    RefreshVolumes();
}

void Audio::RefreshVolumes() {
    for (AudioSource* source : _playing) {
        source->ApplyVolume();
    }
}

std::shared_ptr<AudioClip> Audio::LoadClip(const std::filesystem::path& path) {
    std::string bytes;
    std::string error;
    std::shared_ptr<AudioClip> clip;
    if (AtomicFile::ReadAll(path, bytes, error)) {
        clip = Decode(path.string(), bytes, error);
    }
    if (clip == nullptr) {
        ReportMissingOnce(LOG_NAME, path.string(), error);
    }
    return clip;
}

AssetDecoder Audio::ClipDecoder() const {
    return [this](const AssetSource& source, std::atomic<float>&, std::string& error) -> std::shared_ptr<void> {
        std::string bytes;
        if (!source.location.entry.empty()) {
            error = "a sound has no entries";
            return nullptr;
        }
        if (!AtomicFile::ReadAll(source.location.file, bytes, error)) {
            return nullptr;
        }
        return Decode(source.address, bytes, error);
    };
}

std::shared_ptr<AudioClip> Audio::Decode(const std::string& name, const std::string& bytes, std::string& error) const {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "the sound file is too large";
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    if (_mixerOpen) {
        // The 1 makes the loader close the stream, on failure too. The chunk comes back converted
        // to the output's format, so its length is measured with QuerySpec and not with the file's
        // own rate.
        Mix_Chunk* chunk = _mixer->LoadWAV_RW(stream, 1);
        if (chunk == nullptr) {
            error = std::string("not a readable sound: ") + SDL_GetError();
            return nullptr;
        }
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        _mixer->QuerySpec(&frequency, &format, &channels);
        // Bytes per frame: 16-bit stereo gives 16 / 8 * 2 = 4, so a chunk of 176400 bytes at 44100
        // Hz lasts 1 second.
        const double frameBytes = SDL_AUDIO_BITSIZE(format) / 8.0 * channels;
        return std::make_shared<AudioClip>(name, chunk->alen / frameBytes / frequency, chunk);
    }
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(stream, 1, &spec, &samples, &length) == nullptr) {
        error = std::string("not a readable sound without a mixer: ") + SDL_GetError();
        return nullptr;
    }
    // The samples were loaded only to be measured; the spec here is the file's own format.
    SDL_FreeWAV(samples);
    const double frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8.0 * spec.channels;
    return std::make_shared<AudioClip>(name, length / frameBytes / spec.freq, nullptr);
}

int Audio::AcquireChannel() {
    if (_freeChannels.empty() && _mixerOpen) {
        // From 32 channels this asks for 64 and adds 63 down to 32, so 32 is handed out next. The
        // loop uses the mixer's answer, which may be lower than the request.
        const int grown = _mixer->AllocateChannels(std::max(_channelCount, 1) * 2);
        for (int channel = grown; channel-- > _channelCount;) {
            _freeChannels.push_back(channel);
        }
        _channelCount = std::max(grown, _channelCount);
    }
    if (_freeChannels.empty()) {
        return -1;
    }
    const int channel = _freeChannels.back();
    _freeChannels.pop_back();
    return channel;
}

void Audio::ReleaseChannel(int channel) {
    // After Close the channel numbers mean nothing, and the next OpenMixer fills the list afresh.
    if (_mixerOpen) {
        _freeChannels.push_back(channel);
    }
}

void Audio::Track(AudioSource* source) {
    // Play on a source that is already playing comes here again; a second entry would survive
    // Untrack and outlive the source.
    if (std::find(_playing.begin(), _playing.end(), source) == _playing.end()) {
        _playing.push_back(source);
    }
}

void Audio::Untrack(AudioSource* source) {
    const auto found = std::find(_playing.begin(), _playing.end(), source);
    if (found != _playing.end()) {
        _playing.erase(found);
    }
}

} // namespace twinspot
