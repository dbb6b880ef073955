/*
 * Builds sprites over shared textures; the factories take the whole texture as the region, and a
 * failed load passes through as nullptr.
 */
#include "engine/render/Sprite.h"

namespace twinspot {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect region, SpriteBorder border, std::string name)
    : _texture(std::move(texture)), _region(region), _border(border), _name(std::move(name)) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::string name) {
    if (texture == nullptr) {
        return nullptr;
    }
    // The size must be read before the move below, which leaves texture empty.
    const Rect region{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return std::make_shared<Sprite>(std::move(texture), region, SpriteBorder{}, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) { return Create(Texture::Load(path), path); }

} // namespace twinspot
