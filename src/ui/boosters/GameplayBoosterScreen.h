#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "ui/boosters/IBoosterScreen.h"

namespace twinspot {

class GameplayManager;
class UIGameplay;

// The gameplay screen as the boosters see it: its current images, the match's open differences, hints
// placed with the screen's own marker placement, and its flying sparkle as the trail. Lives beside the
// screen.
class GameplayBoosterScreen final : public ComponentOf<GameplayBoosterScreen>, public IBoosterScreen {
public:
    void SetGameplay(UIGameplay* gameplay);
    // The match record whose open differences the boosters hint at; may be null (none are open).
    void SetMatch(std::shared_ptr<const GameplayManager> match) { _match = std::move(match); }

    std::array<Image*, 2> CurrentImages() const override;
    const std::vector<Point>& ClosedPoints() const override;
    Node* PlaceHint(const Node& hintTemplate, Image& imageElement, const Point& point) override;
    void LaunchTrail(const Node& trailTemplate, Node& parent, Vector2 worldTarget) override;

private:
    Ref<UIGameplay> _gameplay;
    std::shared_ptr<const GameplayManager> _match;
};

} // namespace twinspot
