#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/Connection.h"
#include "engine/assets/AssetOperation.h"
#include "engine/scenes/SceneManager.h"

namespace twinspot {

class Addressables;
class Audio;
class AudioManager;

// The game's sounds from the content folder ("Sounds/<name>.wav"), read and decoded on the asset
// workers and handed to the audio manager one group per sound as each arrives. A sound whose file is
// missing or unreadable is left out, so it plays nothing. The store must outlive the library.
// Main thread only.
class SoundLibrary {
public:
    SoundLibrary() = default;
    // Gives the loads back to the store; sounds still on their way are dropped.
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    static constexpr std::array<std::string_view, 9> SOUND_NAMES{
        "OpenClick", "tick", "booster", "diff-found", "error", "win", "curtains", "menu-theme", "gameplay-theme"};

    static std::string AddressOf(std::string_view name);
    // Background loads of every sound for the scene that plays them, so that Load finds them decoded;
    // the clips are made for audio, which outlives the loads.
    static std::vector<SceneManager::Preload> Preloads(const Audio& audio);

    // Requests every sound; the manager gets each group when its clip has been decoded. The store
    // learns to decode sounds for the manager's audio output when it does not yet know how.
    void Load(Addressables& store, AudioManager& manager);

    // True once every requested sound has arrived or failed.
    bool IsDone() const { return _pending == 0; }

private:
    Addressables* _store = nullptr;
    std::vector<AssetHandle> _handles;
    std::size_t _pending = 0;
    ConnectionList _loading; // ends the listeners of loads still under way with the library
};

} // namespace twinspot
