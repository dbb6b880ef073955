/*
 * Loads sprites by name and keeps an asset handle for each until destruction. Preloads describes
 * loads to be run ahead of time; Get and GetHalfSize use the same addresses, load on first use and
 * then answer from their maps. Full and half size have separate maps, since one name can be loaded
 * as both types.
 */
#include "scenes/common/UiArt.h"

#include "engine/assets/Addressables.h"
#include "engine/render/Sprite.h"

namespace twinspot {

// Each kept handle is released once, so the Addressables must outlive this object.
UiArt::~UiArt() {
    for (const auto& [name, handle] : _handles) {
        _assets.Release(handle);
    }
    for (const auto& [name, handle] : _halfSizeHandles) {
        _assets.Release(handle);
    }
}

// For "panel" this gives "Sprites/sprites.json[panel]".
std::string UiArt::AddressOf(std::string_view spriteName) {
    return std::string(MANIFEST) + "[" + std::string(spriteName) + "]";
}

std::vector<SceneManager::Preload> UiArt::Preloads(const std::vector<std::string>& spriteNames,
                                                   const std::vector<std::string>& halfSizeNames) {
    std::vector<SceneManager::Preload> preloads;
    preloads.reserve(spriteNames.size() + halfSizeNames.size());
    for (const auto& name : spriteNames) {
        // The closure owns its copy of the address, so it can run after the name list is gone.
        preloads.emplace_back([address = AddressOf(name)](Addressables& assets) {
            return assets.LoadAssetAsync<Sprite>(address);
        });
    }
    for (const auto& name : halfSizeNames) {
        preloads.emplace_back([address = AddressOf(name)](Addressables& assets) {
            return assets.LoadAssetAsync<HalfSizeSprite>(address);
        });
    }
    return preloads;
}

std::shared_ptr<Sprite> UiArt::Get(std::string_view spriteName) {
    auto it = _handles.find(spriteName);
    if (it == _handles.end()) {
        // The handle is stored even when its result is empty, so a missing sprite is not requested
        // again.
        it = _handles.emplace(std::string(spriteName), _assets.LoadAsset<Sprite>(AddressOf(spriteName))).first;
    }
    return it->second->Result<Sprite>();
}

std::shared_ptr<Sprite> UiArt::GetHalfSize(std::string_view spriteName) {
    auto it = _halfSizeHandles.find(spriteName);
    if (it == _halfSizeHandles.end()) {
        it = _halfSizeHandles.emplace(std::string(spriteName), _assets.LoadAsset<HalfSizeSprite>(AddressOf(spriteName)))
                 .first;
    }
    return it->second->Result<HalfSizeSprite>();
}

} // namespace twinspot
