/*
 * Turns a content path into an address the store knows, by asking the store about the path itself
 * and then about the path with each extension registered for the asset type.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/TextAsset.h"
#include "engine/render/Sprite.h"

namespace twinspot {

Resources::Resources(Addressables& store) : _store(store) {
    RegisterExtensions<Sprite>({".png", ".jpg", ".jpeg"});
    RegisterExtensions<TextAsset>({".json", ".txt"});
}

std::string Resources::AddressOf(std::string_view path, std::type_index type) const {
    std::string address(path);
    if (_store.GetCacheStatus(address) != AssetCacheStatus::Missing) {
        return address;
    }
    if (const auto found = _extensions.find(type); found != _extensions.end()) {
        // Order decides: with both Hero.png and Hero.jpg present, a Sprite asked for as Hero gets
        // Hero.png.
        for (const auto& extension : found->second) {
            std::string candidate = address + extension;
            if (_store.GetCacheStatus(candidate) != AssetCacheStatus::Missing) {
                return candidate;
            }
        }
    }
    // Nothing matches: the store reports the path as asked.
    return address;
}

} // namespace twinspot
