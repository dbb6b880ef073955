/*
 * Builds the portraits' addresses from their index and loads the sprites behind them, either as
 * deferred preloads for a scene or at once through Load. Both go through Addresses, so they agree
 * on names and order.
 */
#include "startup/AvatarSprites.h"

#include <cstdio>

#include "engine/assets/Addressables.h"
#include "engine/render/Sprite.h"

namespace twinspot::AvatarSprites {

std::vector<std::string> Addresses() {
    std::vector<std::string> addresses;
    addresses.reserve(COUNT);
    for (int i = 0; i < COUNT; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "Avatars/avatar_%02d.png", i);
        addresses.emplace_back(name);
    }
    return addresses;
}

std::vector<SceneManager::Preload> Preloads() {
    std::vector<SceneManager::Preload> preloads;
    for (auto& address : Addresses()) {
        // The address is captured by copy, because the list it comes from is gone when the preload
        // runs.
        preloads.emplace_back([address](Addressables& assets) { return assets.LoadAssetAsync<Sprite>(address); });
    }
    return preloads;
}

std::vector<std::shared_ptr<Sprite>> Load(Addressables& assets) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const auto& address : Addresses()) {
        const AssetHandle handle = assets.LoadAsset<Sprite>(address);
        // The shared pointer is taken before the handle is released.
        sprites.push_back(handle->Result<Sprite>());
        assets.Release(handle);
    }
    return sprites;
}

} // namespace twinspot::AvatarSprites
