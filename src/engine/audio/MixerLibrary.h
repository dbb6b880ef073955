#pragma once

#include <cstdint>
#include <string>

struct Mix_Chunk;
struct SDL_RWops;

namespace twinspot {

// The functions of SDL_mixer that the audio output uses, from the library loaded the first time a mixer
// is opened rather than with the program: a headless run never opens one, and the mixer brings a dozen
// libraries of its own (decoders of every format it knows) that every start would load otherwise.
struct MixerLibrary {
    int (*Init)(int flags) = nullptr;
    void (*Quit)() = nullptr;
    int (*OpenAudio)(int frequency, std::uint16_t format, int channels, int chunkSize) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*QuerySpec)(int* frequency, std::uint16_t* format, int* channels) = nullptr;
    int (*AllocateChannels)(int count) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*PlayChannel)(int channel, Mix_Chunk* chunk, int loops) = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    void (*Pause)(int channel) = nullptr;
    void (*Resume)(int channel) = nullptr;

    // The library, loaded and resolved by the first call (from any thread) and kept until the program
    // ends; nullptr, with the reason in error, when it cannot be loaded or lacks a function.
    static const MixerLibrary* Load(std::string& error);
    // The library when a call of Load has loaded it, else nullptr. Loads nothing.
    static const MixerLibrary* Loaded();
};

} // namespace twinspot
