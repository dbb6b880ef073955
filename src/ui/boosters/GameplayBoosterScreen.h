#pragma once

#include "ui/boosters/IBoosterScreen.h"

namespace twinspot {

class UIGameplay;

// The gameplay screen as the boosters see it: its current images and open differences, hints placed
// with the screen's own marker placement, and its flying sparkle as the trail.
class GameplayBoosterScreen final : public IBoosterScreen {
public:
    explicit GameplayBoosterScreen(UIGameplay& gameplay) : _gameplay(gameplay) {}

    std::array<Image*, 2> CurrentImages() const override;
    const std::vector<Point>& ClosedPoints() const override;
    Node* PlaceHint(const Node& hintTemplate, Image& imageElement, const Point& point) override;
    void LaunchTrail(const Node& trailTemplate, Node& parent, Vector2 worldTarget) override;

private:
    UIGameplay& _gameplay;
};

} // namespace twinspot
