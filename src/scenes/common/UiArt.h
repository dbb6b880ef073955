#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetOperation.h"
#include "engine/scenes/SceneManager.h"

namespace twinspot {

class Addressables;
class Sprite;

// The user-interface art of the content folder by sprite name ("panel", "icon_coin", ...), from the
// sprite manifest "Sprites/sprites.json". Scenes list the sprites they use as preloads, so that they are
// decoded on the asset workers before the scene is built; Get then finds them loaded. A missing sprite
// is logged once by the asset system and comes back empty (the image draws its plain colour).
// Holds every sprite it handed out until it is destroyed.
class UiArt {
public:
    static constexpr std::string_view MANIFEST = "Sprites/sprites.json";

    explicit UiArt(Addressables& assets) : _assets(assets) {}
    ~UiArt();
    UiArt(const UiArt&) = delete;
    UiArt& operator=(const UiArt&) = delete;

    static std::string AddressOf(std::string_view spriteName);
    // One background load per sprite name, for SceneManager::RegisterScene; the large art drawn at no
    // more than half its size (a full-screen backdrop) is listed apart and decoded at half size.
    static std::vector<SceneManager::Preload> Preloads(const std::vector<std::string>& spriteNames,
                                                       const std::vector<std::string>& halfSizeNames = {});

    std::shared_ptr<Sprite> Get(std::string_view spriteName);
    // A sprite of the half-size list: a quarter of the memory, and decoded in a fraction of the time.
    std::shared_ptr<Sprite> GetHalfSize(std::string_view spriteName);

private:
    Addressables& _assets;
    std::map<std::string, AssetHandle, std::less<>> _handles;
    std::map<std::string, AssetHandle, std::less<>> _halfSizeHandles;
};

} // namespace twinspot
