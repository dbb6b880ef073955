/*
 * Plays one theme at a time through the audio source that Setup finds or adds on the node; without
 * a source, Play and Stop do nothing. A new Play replaces the clip and volume of the one before.
 */
#include "services/audio/MainThemeController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "services/audio/ClipData.h"

namespace twinspot {

void MainThemeController::Setup() {
    auto* source = GetNode().GetComponent<AudioSource>();
    if (source == nullptr) {
        source = GetNode().AddComponent<AudioSource>();
    }
    source->SetLoop(true);
    _source = source;
}

void MainThemeController::Play(const ClipData& data) {
    if (AudioSource* source = _source.Get()) {
        source->SetClip(data.Clip);
        source->SetVolume(data.Volume);
        // Set again on each Play, because the source is reachable through Source and its loop flag
        // may have been changed.
        source->SetLoop(true);
        source->Play();
    }
}

void MainThemeController::Stop() {
    if (AudioSource* source = _source.Get()) {
        source->Stop();
    }
}

} // namespace twinspot
