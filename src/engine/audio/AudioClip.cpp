#include "engine/audio/AudioClip.h"

#include "engine/audio/MixerLibrary.h"

namespace twinspot {

AudioClip::AudioClip(std::string name, double lengthSeconds, Mix_Chunk* chunk)
    : _name(std::move(name)), _length(lengthSeconds), _chunk(chunk) {}

AudioClip::~AudioClip() {
    // A chunk is only ever made by the loaded mixer.
    if (_chunk != nullptr) {
        MixerLibrary::Loaded()->FreeChunk(_chunk);
    }
}

} // namespace twinspot
