#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

namespace twinspot {

AudioClip::AudioClip(std::string name, double lengthSeconds, Mix_Chunk* chunk)
    : _name(std::move(name)), _length(lengthSeconds), _chunk(chunk) {}

AudioClip::~AudioClip() {
    if (_chunk != nullptr) {
        Mix_FreeChunk(_chunk);
    }
}

} // namespace twinspot
