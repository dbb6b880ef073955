/*
 * Keeps one counted handle per address in _assets and, apart from it, the set of addresses that
 * have ever loaded, which outlives the handles. A finished load reaches OnAssetLoaded, Remember
 * adds a new address to the set and its text, and the next Update saves that text. Inject must run
 * before the first LoadAsset, which needs the container.
 */
#include "assets/AssetsManager.h"

#include "core/di/Container.h"
#include "core/loop/GameLoopService.h"
#include "core/loop/IGameLoopListener.h"
#include "engine/prefs/PlayerPrefs.h"

namespace twinspot {

// The manager's per-frame call: the loop holds listeners by shared ownership, the manager does not
// hand itself out.
class AssetsManager::FrameListener final : public DisposableObject, public IUpdateListener {
public:
    explicit FrameListener(AssetsManager& owner) : _owner(owner) {}
    void Update(float) override { _owner.Update(); }

private:
    AssetsManager& _owner;
};

AssetsManager::~AssetsManager() { Dispose(); }

void AssetsManager::Inject(Container& container) {
    _diContainer = &container;
    // Both services are optional: without the loop no frame listener is registered, and without
    // the preferences nothing is read or saved.
    _gameLoopService = container.TryResolve<GameLoopService>().get();
    _prefs = container.TryResolve<PlayerPrefs>().get();
    if (_gameLoopService) {
        _frameListener = std::make_shared<FrameListener>(*this);
        _gameLoopService->Register(_frameListener);
    }
    ReadCached();
}

std::shared_ptr<IAsset> AssetsManager::LoadAsset(const std::string& path, Storage storage, bool async,
                                                 AssetFactory make) {
    if (const auto it = _assets.find(path); it != _assets.end()) {
        // A repeated request just counts up; its storage, async flag and factory play no part.
        ++it->second.requests;
        return it->second.asset;
    }
    CheckStorage(storage);
    std::shared_ptr<IAsset> asset = make();
    _diContainer->Inject(*asset);
    asset->AddListener(IAsset::LoadedListener::Bind(this, &AssetsManager::OnAssetLoaded));
    // Filed before the load starts: a listener of a load that ends at once already finds the handle.
    _assets.emplace(path, Entry{asset, 1});
    if (async) {
        asset->LoadAsync(path, storage);
    } else {
        asset->Load(path, storage);
    }
    return asset;
}

void AssetsManager::UnloadAsset(IAsset& asset) {
    const std::string path = asset.Path();
    asset.Unload();
    // The address may by now be filed under another handle, so the entry goes only if it holds
    // this very one. The request count is not consulted, unlike in ReleaseAsset.
    if (const auto it = _assets.find(path); it != _assets.end() && it->second.asset.get() == &asset) {
        _assets.erase(it);
    }
}

void AssetsManager::ReleaseAsset(IAsset& asset) {
    const auto it = _assets.find(asset.Path());
    // The count drops only after the handle is known to be the filed one. With two requests the
    // first release leaves 1 and returns; the second reaches 0 and unloads.
    if (it == _assets.end() || it->second.asset.get() != &asset || --it->second.requests > 0) {
        return;
    }
    // Moved out so that the asset outlives its entry; the address is free again before Unload
    // runs.
    const std::shared_ptr<IAsset> last = std::move(it->second.asset);
    _assets.erase(it);
    last->Unload();
}

bool AssetsManager::IsCached(const std::string& path) const { return _cached.contains(path); }

void AssetsManager::Update() {
    if (_isCacheDirty) {
        SaveCached();
        _isCacheDirty = false;
    }
}

void AssetsManager::Dispose() {
    if (IsDisposed()) {
        return;
    }
    if (_frameListener) {
        if (_gameLoopService) {
            // The listener refers to this manager, so it must leave the loop before the manager
            // goes.
            _gameLoopService->Unregister(*_frameListener);
        }
        _frameListener->Dispose();
        _frameListener = nullptr;
    }
    DisposableObject::Dispose();
}

void AssetsManager::ReadCached() {
    const std::string stored = _prefs ? _prefs->GetString(CachedAssetsKey) : std::string();
    std::string_view rest = stored;
    for (;;) {
        const auto end = rest.find(Separator);
        // For "a|b" this takes "a", then "b", where find gives npos and substr runs to the end.
        // Remember rebuilds the text on the way, and nothing is marked as changed.
        Remember(rest.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
}

void AssetsManager::SaveCached() {
    if (!_prefs) {
        return;
    }
    _prefs->SetString(CachedAssetsKey, _cacheStringBuilder);
}

bool AssetsManager::Remember(std::string_view path) {
    if (!_cached.emplace(path).second) {
        return false;
    }
    if (!path.empty()) {
        // The separator goes before each address but the first: "a", then "a|b".
        if (!_cacheStringBuilder.empty()) {
            _cacheStringBuilder += Separator;
        }
        _cacheStringBuilder += path;
    }
    return true;
}

void AssetsManager::OnAssetLoaded(IAsset& asset) {
    if (Remember(asset.Path())) {
        _isCacheDirty = true;
    }
}

} // namespace twinspot
