/*
 * Connects the boosters to the gameplay screen and the match record. Queries are forwarded to
 * whichever of the two holds the answer, with null images or an empty list while that source is
 * unset.
 */
#include "ui/boosters/GameplayBoosterScreen.h"

#include "engine/scene/Node.h"
#include "gameplay/match/GameplayManager.h"
#include "ui/gameplay/UIGameplay.h"
#include "ui/gameplay/UITrailEffect.h"

namespace twinspot {

namespace {
// ClosedPoints returns a reference, so its empty answer must outlive the call.
const std::vector<Point> NONE;
} // namespace

std::array<Image*, 2> GameplayBoosterScreen::CurrentImages() const {
    return _gameplay ? _gameplay->CurrentImages() : std::array<Image*, 2>{};
}

const std::vector<Point>& GameplayBoosterScreen::ClosedPoints() const {
    return _match ? _match->Differences().ClosedPoints() : NONE;
}

Node* GameplayBoosterScreen::PlaceHint(const Node& hintTemplate, Image& imageElement, const Point& point) {
    Node* hint = UIGameplay::CreateDiff(hintTemplate, imageElement, point);
    hint->SetName(hintTemplate.Name());
    return hint;
}

void GameplayBoosterScreen::LaunchTrail(const Node& trailTemplate, Node& parent, Vector2 worldTarget) {
    Node* trail = Node::Instantiate(trailTemplate, &parent);
    trail->SetActive(true);
    // Only Setup gives the copy its target, so one without the effect is destroyed at once.
    if (auto* effect = trail->GetComponent<UITrailEffect>()) {
        effect->Setup(worldTarget, 0.0f);
    } else {
        Node::Destroy(trail);
    }
}

void GameplayBoosterScreen::SetGameplay(UIGameplay* gameplay) { _gameplay = gameplay; }

} // namespace twinspot
