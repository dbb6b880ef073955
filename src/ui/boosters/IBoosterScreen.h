#pragma once

#include <array>
#include <vector>

#include "core/utils/Vector2.h"
#include "gameplay/pictures/PictureData.h"

namespace twinspot {

class Image;
class Node;

// What the boosters need of the gameplay screen: the two image elements of the current picture, its
// differences not found yet (image pixels), hints placed exactly like the screen's difference markers,
// and the flying trail from a booster button to a hint.
class IBoosterScreen {
public:
    virtual ~IBoosterScreen() = default;

    virtual std::array<Image*, 2> CurrentImages() const = 0;
    virtual const std::vector<Point>& ClosedPoints() const = 0;
    // A copy of the template under the image element, sized from the point's width and height, at its
    // centre and turned by its rotation (all in image pixels), as a difference marker is placed.
    virtual Node* PlaceHint(const Node& hintTemplate, Image& imageElement, const Point& point) = 0;
    // A copy of the trail template under parent that flies to the world position and goes away.
    virtual void LaunchTrail(const Node& trailTemplate, Node& parent, Vector2 worldTarget) = 0;
};

} // namespace twinspot
