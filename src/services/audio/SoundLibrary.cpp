/*
 * Requests the listed sounds from the asset store and turns each one that decodes into a sound
 * group of the audio manager. Preloads builds requests for the same addresses, for a scene to run
 * beforehand. Load keeps the handles, which the destructor releases, and counts the requests still
 * open.
 */
#include "services/audio/SoundLibrary.h"

#include "engine/assets/Addressables.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/frame/EngineContext.h"
#include "services/audio/AudioManager.h"

namespace twinspot {

std::string SoundLibrary::AddressOf(std::string_view name) { return "Sounds/" + std::string(name) + ".wav"; }

std::vector<SceneManager::Preload> SoundLibrary::Preloads(const Audio& audio) {
    std::vector<SceneManager::Preload> preloads;
    preloads.reserve(SOUND_NAMES.size());
    for (const std::string_view name : SOUND_NAMES) {
        preloads.emplace_back([address = AddressOf(name), &audio](Addressables& assets) {
            assets.RegisterDecoder<AudioClip>(audio.ClipDecoder());
            return assets.LoadAssetAsync<AudioClip>(address);
        });
    }
    return preloads;
}

SoundLibrary::~SoundLibrary() {
    for (const AssetHandle& handle : _handles) {
        // Load sets _store before it adds a handle, so when Load never ran the loop is empty and
        // the null pointer is not used.
        _store->Release(handle);
    }
}

void SoundLibrary::Load(Addressables& store, AudioManager& manager) {
    _store = &store;
    store.RegisterDecoder<AudioClip>(manager.Engine().GetAudio().ClipDecoder());
    Ref<AudioManager> target(&manager);
    for (const std::string_view name : SOUND_NAMES) {
        AssetHandle handle = store.LoadAssetAsync<AudioClip>(AddressOf(name));
        // Counted before the listener is attached, so a listener called at once for a finished
        // load cannot take the unsigned count below zero.
        ++_pending;
        auto loaded = [this, target, id = std::string(name)](AssetOperation& operation) {
            // Lowered before the result is examined, so a failed load counts as done too.
            --_pending;
            auto clip = operation.Result<AudioClip>();
            if (AudioManager* audioManager = target.Get(); audioManager != nullptr && clip) {
                audioManager->AddSound(AudioData{id, {ClipData{std::move(clip), 1.0f, false}}});
            }
        };
        _loading.Add(handle->AddCompletedListener(std::move(loaded)));
        _handles.push_back(std::move(handle));
    }
}

} // namespace twinspot
