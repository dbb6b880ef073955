/*
 * Opens the SDL_mixer library at run time and hands out a table of its functions. The first call
 * of Load constructs a single static LoadedMixer, which opens the library and looks up each symbol
 * by name. Later calls reuse that outcome, a failure included, so a failed load is not tried
 * again. Load publishes the table through an atomic pointer, which Loaded reads without starting a
 * load. The table lives inside the static object, so callers borrow it and must not free it.
 */
#include "engine/audio/MixerLibrary.h"

#include <atomic>
#include <type_traits>

#include <SDL.h>
#include <SDL_mixer.h>

namespace twinspot {
namespace {

// The pointers are declared without SDL's headers; they must match the library's own declarations.
static_assert(std::is_same_v<decltype(MixerLibrary::Init), decltype(&Mix_Init)>);
// Lookup by name checks no types, so a mismatch would otherwise show only as undefined behaviour
// in a call. decltype does not evaluate its operand, so naming the functions here creates no link
// dependency on the library.
static_assert(std::is_same_v<decltype(MixerLibrary::Quit), decltype(&Mix_Quit)>);
static_assert(std::is_same_v<decltype(MixerLibrary::OpenAudio), decltype(&Mix_OpenAudio)>);
static_assert(std::is_same_v<decltype(MixerLibrary::CloseAudio), decltype(&Mix_CloseAudio)>);
static_assert(std::is_same_v<decltype(MixerLibrary::QuerySpec), decltype(&Mix_QuerySpec)>);
static_assert(std::is_same_v<decltype(MixerLibrary::AllocateChannels), decltype(&Mix_AllocateChannels)>);
static_assert(std::is_same_v<decltype(MixerLibrary::LoadWAV_RW), decltype(&Mix_LoadWAV_RW)>);
static_assert(std::is_same_v<decltype(MixerLibrary::FreeChunk), decltype(&Mix_FreeChunk)>);
static_assert(std::is_same_v<decltype(MixerLibrary::PlayChannel), decltype(&Mix_PlayChannel)>);
static_assert(std::is_same_v<decltype(MixerLibrary::Volume), decltype(&Mix_Volume)>);
static_assert(std::is_same_v<decltype(MixerLibrary::HaltChannel), decltype(&Mix_HaltChannel)>);
static_assert(std::is_same_v<decltype(MixerLibrary::Pause), decltype(&Mix_Pause)>);
static_assert(std::is_same_v<decltype(MixerLibrary::Resume), decltype(&Mix_Resume)>);

// The loaded library for the rest of the run. Never unloaded: the libraries it brought may have left work
// for the program's exit.
class LoadedMixer {
public:
    LoadedMixer() {
        _object = SDL_LoadObject(TWINSPOT_SDL_MIXER_LIBRARY);
        if (_object == nullptr) {
            _error = std::string("cannot load " TWINSPOT_SDL_MIXER_LIBRARY ": ") + SDL_GetError();
            return;
        }
        // The chain stops at the first symbol that is not found, so _error names that one.
        const bool resolved = Resolve(_functions.Init, "Mix_Init") && Resolve(_functions.Quit, "Mix_Quit") &&
                              Resolve(_functions.OpenAudio, "Mix_OpenAudio") &&
                              Resolve(_functions.CloseAudio, "Mix_CloseAudio") &&
                              Resolve(_functions.QuerySpec, "Mix_QuerySpec") &&
                              Resolve(_functions.AllocateChannels, "Mix_AllocateChannels") &&
                              Resolve(_functions.LoadWAV_RW, "Mix_LoadWAV_RW") &&
                              Resolve(_functions.FreeChunk, "Mix_FreeChunk") &&
                              Resolve(_functions.PlayChannel, "Mix_PlayChannel") &&
                              Resolve(_functions.Volume, "Mix_Volume") &&
                              Resolve(_functions.HaltChannel, "Mix_HaltChannel") &&
                              Resolve(_functions.Pause, "Mix_Pause") && Resolve(_functions.Resume, "Mix_Resume");
        // The table may be partly filled here, with addresses that die with the unload. Clearing
        // _object makes Functions() return nullptr, so they are never handed out.
        if (!resolved) {
            SDL_UnloadObject(_object);
            _object = nullptr;
        }
    }
    LoadedMixer(const LoadedMixer&) = delete;
    LoadedMixer& operator=(const LoadedMixer&) = delete;

    const MixerLibrary* Functions() const { return _object != nullptr ? &_functions : nullptr; }
    const std::string& Error() const { return _error; }

private:
    template <class Function>
    bool Resolve(Function& function, const char* name) {
        void* address = SDL_LoadFunction(_object, name);
        if (address == nullptr) {
            _error = std::string(TWINSPOT_SDL_MIXER_LIBRARY " has no ") + name;
            return false;
        }
        // The one way from a looked-up symbol to a callable function.
        function = reinterpret_cast<Function>(address);
        return true;
    }

    void* _object = nullptr;
    MixerLibrary _functions;
    std::string _error;
};

// Null until a Load succeeds; atomic because threads may read it while another one loads.
std::atomic<const MixerLibrary*> loadedFunctions{nullptr};

} // namespace

const MixerLibrary* MixerLibrary::Load(std::string& error) {
    // Initialisation of a local static runs once, and threads calling at the same time wait for it
    // to finish.
    static const LoadedMixer mixer;
    if (mixer.Functions() == nullptr) {
        error = mixer.Error();
        return nullptr;
    }
    // Each successful call stores the same address, so repeating it changes nothing. The store
    // also makes the filled table visible to a thread that gets the pointer from Loaded.
    loadedFunctions.store(mixer.Functions());
    return mixer.Functions();
}

const MixerLibrary* MixerLibrary::Loaded() { return loadedFunctions.load(); }

} // namespace twinspot
