#pragma once

#include "gameplay/pictures/IPictureSprites.h"

namespace twinspot {

// The gameplay screen's images of a picture: the handles the match loaded into the picture's record.
class PictureSprites final : public IPictureSprites {
public:
    std::shared_ptr<Sprite> Image1(const PictureData& picture) const override;
    std::shared_ptr<Sprite> Image2(const PictureData& picture) const override;
};

} // namespace twinspot
