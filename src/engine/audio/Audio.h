#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDecoders.h"

namespace twinspot {

class AudioClip;
class AudioSource;
struct MixerLibrary;

struct AudioSettings {
    // Headless runs use the null device from the start.
    bool headless = false;
    int frequency = 44100;
    int chunkSize = 1024;
};

// The audio output: speakers through SDL_mixer, or the null device when there is no sound device (or
// the run is headless). The null device plays nothing; clips, sources and the mixer keep exactly the
// same state. Also the global volume and the loading of clips. SDL_mixer is loaded when a window's run
// opens its output: a headless run never loads it, and times its clips (WAV) without it. Main thread only.
class Audio {
public:
    enum class Device {
        Closed,
        Speakers,
        Null
    };

    Audio() = default;
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the output; without a usable device (or when headless) the null device. Returns the device.
    Device Open(const AudioSettings& settings);
    void Close();
    Device CurrentDevice() const { return _device; }

    // The global volume, 0 to 1, applied to every source.
    float Volume() const { return _volume; }
    void SetVolume(float volume);

    // A clip from a sound file (WAV, OGG, ...); nullptr, reported once with the path, when it cannot be read.
    std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& path);
    // The decoder that lets Addressables and Resources load AudioClip assets into this output (which
    // must outlive the asset stores that use it; decoding workers call it).
    AssetDecoder ClipDecoder() const;

    // Re-applies every playing source's volume after a mixer or global change.
    void RefreshVolumes();
    std::size_t PlayingCount() const { return _playing.size(); }

    // Called with each clip a source starts to play (on any device, the null one included), so that a
    // scripted run can tell which sounds its input caused. Empty to stop.
    using PlayListener = std::function<void(const AudioClip& clip)>;
    void SetPlayListener(PlayListener listener) { _onPlay = std::move(listener); }

private:
    friend class AudioSource;

    // Decodes the bytes into a clip; nullptr with the reason in error.
    std::shared_ptr<AudioClip> Decode(const std::string& name, const std::string& bytes, std::string& error) const;
    bool MixerOpen() const { return _mixerOpen; }
    // The mixer's functions while it is open.
    const MixerLibrary& Mixer() const { return *_mixer; }
    bool OpenMixer(const AudioSettings& settings, const char* driver, std::string& error);
    // A mixer channel for one source alone, or -1 when the mixer has none to give.
    int AcquireChannel();
    void ReleaseChannel(int channel);
    void Track(AudioSource* source);
    void Untrack(AudioSource* source);

    Device _device = Device::Closed;
    // Read by decoding workers too.
    std::atomic<bool> _mixerOpen{false};
    const MixerLibrary* _mixer = nullptr;
    float _volume = 1.0f;
    int _channelCount = 0;
    std::vector<int> _freeChannels;
    std::vector<AudioSource*> _playing;
    PlayListener _onPlay;
};

} // namespace twinspot
