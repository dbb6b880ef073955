#pragma once

#include <functional>
#include <memory>
#include <string>

#include "assets/Asset.h"
#include "assets/IAsset.h"

namespace twinspot {

// The one entry point for loading by address: one shared handle per address.
class IAssetsManager {
public:
    using AssetFactory = std::shared_ptr<IAsset> (*)();

    virtual ~IAssetsManager() = default;

    // The handle of the address: the live one when there is one (whatever its type or progress), else a
    // new T handle that starts loading (asynchronously when async is set).
    template <class T>
    std::shared_ptr<IAsset> LoadAsset(const std::string& path, Storage storage, bool async) {
        return LoadAsset(path, storage, async, [] { return std::shared_ptr<IAsset>(std::make_shared<Asset<T>>()); });
    }
    virtual std::shared_ptr<IAsset> LoadAsset(const std::string& path, Storage storage, bool async,
                                              AssetFactory make) = 0;
    // Unloads the handle and forgets its address, so the next request loads anew.
    virtual void UnloadAsset(IAsset& asset) = 0;
    // Gives back one request for the handle's address (each LoadAsset call is one, also one that found
    // the live handle); the handle is unloaded, as by UnloadAsset, when no request is left.
    virtual void ReleaseAsset(IAsset& asset) = 0;
    // Whether the address has finished loading at least once, in this or an earlier run.
    virtual bool IsCached(const std::string& path) const = 0;
};

} // namespace twinspot
