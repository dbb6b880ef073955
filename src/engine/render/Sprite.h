#pragma once

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace twinspot {

// Nine-slice borders in pixels of the sprite.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
};

// A region of a texture drawn by an Image. The region is in texture pixels with the origin at the
// texture's top-left corner (as the texture is stored), so several sprites can share one atlas.
class Sprite {
public:
    Sprite(std::shared_ptr<Texture> texture, Rect region, SpriteBorder border = {}, std::string name = {});

    // The whole texture as one sprite; nullptr for a null texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, std::string name = {});
    // Loads a PNG or JPEG into a sprite; nullptr (reported once per path) when the file cannot be read.
    static std::shared_ptr<Sprite> Load(const std::string& path);

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    const Rect& Region() const { return _region; }
    const SpriteBorder& Border() const { return _border; }
    void SetBorder(SpriteBorder border) { _border = border; }
    const std::string& Name() const { return _name; }
    float Width() const { return _region.width; }
    float Height() const { return _region.height; }

private:
    std::shared_ptr<Texture> _texture;
    Rect _region;
    SpriteBorder _border;
    std::string _name;
};

// A sprite decoded at half its file's size on each side, a quarter of the memory, for large art that is
// drawn no larger than that anyway: the same file loaded as this type is halved as it is decoded.
class HalfSizeSprite final : public Sprite {
public:
    using Sprite::Sprite;
};

} // namespace twinspot
