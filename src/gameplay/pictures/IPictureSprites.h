#pragma once

#include <memory>

namespace twinspot {

class Sprite;
struct PictureData;

// The loaded images of a picture of the match (the asset side loads them before the round starts).
// Either may be null when its image could not be loaded: the screen then shows an empty picture.
class IPictureSprites {
public:
    virtual ~IPictureSprites() = default;

    virtual std::shared_ptr<Sprite> Image1(const PictureData& picture) const = 0;
    virtual std::shared_ptr<Sprite> Image2(const PictureData& picture) const = 0;
};

} // namespace twinspot
