#pragma once

#include <memory>
#include <string_view>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "assets/IAssetsManager.h"
#include "core/lifetime/DisposableObject.h"

namespace twinspot {

class Container;
class GameLoopService;
class PlayerPrefs;

// Hands out one handle per address and remembers, across runs, every address that has finished loading
// at least once ("cached"), in the preference store under CachedAssetsKey as the addresses joined by '|'
// in the order they joined the set. The set is written at most once per frame, and only when it changed;
// the stored text grows with each new address rather than being rebuilt from the whole set.
class AssetsManager final : public DisposableObject, public IAssetsManager {
public:
    static constexpr const char* CachedAssetsKey = "AssetsManager|cached_assets";
    static constexpr char Separator = '|';

    AssetsManager() = default;
    ~AssetsManager() override;

    // Takes the container, the game loop and the preference store, registers for per-frame calls and
    // reads the cached set.
    void Inject(Container& container);

    using IAssetsManager::LoadAsset;
    std::shared_ptr<IAsset> LoadAsset(const std::string& path, Storage storage, bool async,
                                      AssetFactory make) override;
    void UnloadAsset(IAsset& asset) override;
    void ReleaseAsset(IAsset& asset) override;
    bool IsCached(const std::string& path) const override;

    // Saves the cached set when it changed since the last save.
    void Update();
    // Once: stops the per-frame calls (handles stay loaded), then the base disposal.
    void Dispose() override;

private:
    class FrameListener;

    void ReadCached();
    void SaveCached();
    void OnAssetLoaded(IAsset& asset);
    // Adds the address to the set and, when it is new and not empty, to the stored text.
    bool Remember(std::string_view path);

    // A live handle and how many requests for its address it has served and not been given back.
    struct Entry {
        std::shared_ptr<IAsset> asset;
        int requests = 0;
    };

    std::unordered_map<std::string, Entry> _assets;
    bool _isCacheDirty = false;
    std::unordered_set<std::string> _cached;
    // The stored form of _cached, kept in step with it.
    std::string _cacheStringBuilder;
    Container* _diContainer = nullptr;
    GameLoopService* _gameLoopService = nullptr;
    PlayerPrefs* _prefs = nullptr;
    std::shared_ptr<FrameListener> _frameListener;
};

} // namespace twinspot
