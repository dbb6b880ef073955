#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/utils/Vector2.h"
#include "engine/scene/Fresh.h"
#include "gameplay/pictures/PictureData.h"
#include "ui/boosters/Tip.h"

namespace twinspot {

class CompassVisual;
class IBoosterScreen;

// The compass: highlights, on both images, the quarter of the picture that holds the most open
// differences (the lower quarter number on a tie). Only one highlight lives at a time. Locked below
// level 2.
class UICompassTip final : public ComponentOf<UICompassTip, Tip> {
public:
    static constexpr std::int32_t UNLOCK_LEVEL = 2;

    UICompassTip() = default;

    void SetScreen(IBoosterScreen* screen) { _gameplay = screen; }
    void SetCompassTemplate(Node* compass) { _compassVisualPrefab = compass; }
    void SetTrailTemplate(Node* trail) { _aimEffectTrailEffect = trail; }

    bool IsLocked() const override { return LevelNumber() < UNLOCK_LEVEL; }
    bool IsVisualAlive() const;

    // Quarter 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right of an image of imageSize; a centre
    // on the vertical middle line belongs to the right, one on the horizontal middle line to the bottom.
    static std::int32_t QuarterOf(Vector2 centre, Vector2 imageSize);
    static std::int32_t BestQuarter(const std::vector<Point>& open, Vector2 imageSize);
    static Vector2 QuarterCentre(std::int32_t quarter, Vector2 imageSize);

protected:
    bool TryActivate() override;

private:
    Ref<Node> _compassVisualPrefab;
    Ref<Node> _aimEffectTrailEffect;
    IBoosterScreen* _gameplay = nullptr;
    Fresh<Ref<CompassVisual>> _visual;
};

} // namespace twinspot
