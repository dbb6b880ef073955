#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace twinspot {

// A decoded sound: its name, its length and, while a mixer is open, its samples in the mixer's format.
// Without a mixer (the null device) only the length is known; sources still time it the same way.
class AudioClip {
public:
    // Takes ownership of chunk (may be null).
    AudioClip(std::string name, double lengthSeconds, Mix_Chunk* chunk);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return _name; }
    double Length() const { return _length; }
    Mix_Chunk* Chunk() const { return _chunk; }

private:
    std::string _name;
    double _length;
    Mix_Chunk* _chunk;
};

} // namespace twinspot
