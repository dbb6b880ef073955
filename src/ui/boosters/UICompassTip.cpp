/*
 * Finds the quarter of the picture with the most open differences and marks it on both images.
 * TryActivate has BestQuarter count the centres, turns the winner into a rectangle half as wide
 * and half as high as the image, and asks the screen for a hint on each image. Every check that
 * returns false comes before the signal and the hints, so a refused use has no effect and Tip does
 * not charge for it.
 */
#include "ui/boosters/UICompassTip.h"

#include "core/signals/SignalBus.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "gameplay/signals/GameplaySignals.h"
#include "ui/boosters/CompassVisual.h"
#include "ui/boosters/IBoosterScreen.h"

namespace twinspot {

// A node already being destroyed counts as gone, even while the reference to its component still
// holds.
bool UICompassTip::IsVisualAlive() const { return _visual.IsAlive() && !_visual->GetNode().IsDestroying(); }

std::int32_t UICompassTip::QuarterOf(Vector2 centre, Vector2 imageSize) {
    const bool left = centre.x < imageSize.x / 2.0f;
    const bool bottom = centre.y <= imageSize.y / 2.0f;
    if (bottom) {
        return left ? 0 : 1;
    }
    return left ? 2 : 3;
}

std::int32_t UICompassTip::BestQuarter(const std::vector<Point>& open, Vector2 imageSize) {
    std::array<int, 4> counts{};
    for (const Point& point : open) {
        ++counts[static_cast<std::size_t>(QuarterOf(point.Center, imageSize))];
    }
    std::int32_t best = 0;
    for (std::int32_t quarter = 1; quarter < 4; ++quarter) {
        // The strict comparison keeps the earlier quarter on a tie: counts of 2, 3, 3 and 0 give
        // quarter 1.
        if (counts[static_cast<std::size_t>(quarter)] > counts[static_cast<std::size_t>(best)]) {
            best = quarter;
        }
    }
    return best;
}

Vector2 UICompassTip::QuarterCentre(std::int32_t quarter, Vector2 imageSize) {
    // For an 800 by 600 image, quarter 2 has its centre at x 200 and y 450.
    const float x = quarter % 2 == 0 ? imageSize.x / 4.0f : 3.0f * imageSize.x / 4.0f;
    const float y = quarter < 2 ? imageSize.y / 4.0f : 3.0f * imageSize.y / 4.0f;
    return {x, y};
}

bool UICompassTip::TryActivate() {
    if (IsLocked() || IsVisualAlive() || _gameplay == nullptr || _gameplay->ClosedPoints().empty()) {
        return false;
    }
    const auto images = _gameplay->CurrentImages();
    const Sprite* sprite = images[0] != nullptr ? images[0]->GetSprite().get() : nullptr;
    Node* prefab = _compassVisualPrefab.Get();
    if (sprite == nullptr || prefab == nullptr) {
        return false;
    }
    // The first image's sprite gives the pixel size used for both hints.
    const Vector2 size{sprite->Width(), sprite->Height()};
    const std::int32_t quarter = BestQuarter(_gameplay->ClosedPoints(), size);
    Point area;
    area.Center = QuarterCentre(quarter, size);
    area.Width = size.x / 2.0f;
    area.Height = size.y / 2.0f;
    if (SignalBus* bus = Bus()) {
        bus->Fire(UsedCompassTipSignal{});
    }
    for (Image* image : images) {
        if (image == nullptr) {
            continue;
        }
        Node* node = _gameplay->PlaceHint(*prefab, *image, area);
        if (node == nullptr) {
            continue;
        }
        node->SetActive(true);
        CompassVisual* visual = node->GetComponent<CompassVisual>();
        if (visual == nullptr) {
            visual = node->AddComponent<CompassVisual>();
        }
        // The last highlight placed stands for the pair, since both start in this call and run
        // equally long.
        _visual = visual;
        visual->Show();
        if (Node* trail = _aimEffectTrailEffect.Get()) {
            _gameplay->LaunchTrail(*trail, GetNode(), node->Position().XY());
        }
    }
    return true;
}

} // namespace twinspot
