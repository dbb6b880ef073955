#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "assets/IAssetsManager.h"
#include "core/lifetime/DisposableObject.h"

namespace twinspot {

class Container;
class GameLoopService;
class PlayerPrefs;

// Hands out one handle per address and remembers, across runs, every address that has finished loading
// at least once ("cached"), in the preference store under CachedAssetsKey as the addresses joined by '|'.
// The set is written at most once per frame, and only when it changed.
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

    std::unordered_map<std::string, std::shared_ptr<IAsset>> _assets;
    bool _isCacheDirty = false;
    std::set<std::string, std::less<>> _cached;
    std::string _cacheStringBuilder;
    Container* _diContainer = nullptr;
    GameLoopService* _gameLoopService = nullptr;
    PlayerPrefs* _prefs = nullptr;
    std::shared_ptr<FrameListener> _frameListener;
};

} // namespace twinspot
