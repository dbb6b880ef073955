/*
 * Asks the given picture record for its first or second sprite on each call and keeps no state of
 * its own.
 */
#include "startup/adapters/PictureSprites.h"

#include "gameplay/pictures/PictureData.h"

namespace twinspot {

std::shared_ptr<Sprite> PictureSprites::Image1(const PictureData& picture) const {
    return picture.GetImage1();
}

std::shared_ptr<Sprite> PictureSprites::Image2(const PictureData& picture) const {
    return picture.GetImage2();
}

} // namespace twinspot
