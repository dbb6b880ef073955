/*
 * Keeps a list of the differences not aimed at yet, filled from the screen when play starts, and
 * marks one of them on both images per tip. TryActivate checks that Candidates has something to
 * offer, then ShowTip picks one at random, takes it off the list and has CreateAim place a marker
 * on each image. The markers are held in _aims, from which RemoveAims takes those of a found
 * difference, or all of them when a picture finishes or the next one starts.
 */
#include "ui/boosters/UiAimTip.h"

#include <algorithm>

#include "core/signals/SignalBus.h"
#include "core/utils/RandomExtensions.h"
#include "gameplay/signals/GameplaySignals.h"
#include "ui/boosters/AimVisual.h"
#include "ui/boosters/IBoosterScreen.h"

namespace twinspot {

void UiAimTip::SetAimTemplates(Node* rectangle, Node* circle) {
    _aimPrefabRect = rectangle;
    _aimPrefabCircle = circle;
}

// Without a bus nothing is subscribed, and RemoveAims then runs only from OnGamePlayStarted.
void UiAimTip::Subscribe() {
    if (SignalBus* bus = Bus()) {
        Hold(bus->Subscribe<PlayerMatchFoundSignal>(this, &UiAimTip::OnPlayerMatchFound));
        Hold(bus->Subscribe<FinishPictureSignal>(this, &UiAimTip::OnFinishPicture));
    }
}

void UiAimTip::OnGamePlayStarted() {
    if (_uiGameplay == nullptr) {
        return;
    }
    const auto images = _uiGameplay->CurrentImages();
    _currentImages = {Ref<Image>(images[0]), Ref<Image>(images[1])};
    const auto& open = _uiGameplay->ClosedPoints();
    // The points are added to what the list already holds; OnFinishPicture is what empties it
    // between pictures.
    _notOpenedPoints.insert(_notOpenedPoints.end(), open.begin(), open.end());
    RemoveAims(std::nullopt);
}

// Keeps the listed points whose Number the screen still reports, so a difference the player found
// unaided drops out. With 1, 2 and 3 listed and 2, 3 and 5 reported, the result is 2 and 3.
std::vector<Point> UiAimTip::Candidates() const {
    std::vector<Point> candidates;
    if (_uiGameplay == nullptr) {
        return candidates;
    }
    const auto& open = _uiGameplay->ClosedPoints();
    for (const Point& point : _notOpenedPoints) {
        const bool stillOpen =
            std::ranges::any_of(open, [&point](const Point& o) { return o.Number == point.Number; });
        if (stillOpen) {
            candidates.push_back(point);
        }
    }
    return candidates;
}

bool UiAimTip::TryActivate() {
    if (IsLocked() || Candidates().empty()) {
        return false;
    }
    ShowTip(false);
    return true;
}

std::optional<Point> UiAimTip::ShowTip(bool isTutorial) {
    const std::vector<Point> candidates = Candidates();
    if (candidates.empty()) {
        return std::nullopt;
    }
    const Point chosen = RandomExtensions::RandomElement(candidates);
    // The chosen point is a copy, so its list entry is looked up by Number. It is erased before
    // the aims are made, which keeps a later tip from choosing it again while it is still open.
    const auto it = std::ranges::find_if(_notOpenedPoints, [&chosen](const Point& p) { return p.Number == chosen.Number; });
    if (it != _notOpenedPoints.end()) {
        _notOpenedPoints.erase(it);
    }
    for (const Ref<Image>& image : _currentImages) {
        if (Image* element = image.Get()) {
            CreateAim(*element, chosen, isTutorial);
        }
    }
    return chosen;
}

void UiAimTip::CreateAim(Image& image, const Point& point, bool isTutorial) {
    if (SignalBus* bus = Bus()) {
        bus->Fire(UsedAimTipSignal{});
    }
    // Every shape other than a circle takes the rectangle template.
    const Node* prefab = (point.Shape == Shape::Circle ? _aimPrefabCircle : _aimPrefabRect).Get();
    if (prefab == nullptr || _uiGameplay == nullptr) {
        return;
    }
    Node* aimNode = _uiGameplay->PlaceHint(*prefab, image, point);
    if (aimNode == nullptr) {
        return;
    }
    aimNode->SetActive(true);
    AimVisual* aim = aimNode->GetComponent<AimVisual>();
    if (aim == nullptr) {
        aim = aimNode->AddComponent<AimVisual>();
    }
    // RemoveAims matches on this Id, so both markers of a difference go together.
    aim->Id = point.Number;
    _aims.emplace_back(aim);
    if (isTutorial) {
        aim->SetTutorialVisual();
    } else if (Node* trail = _effectTrailEffect.Get()) {
        _uiGameplay->LaunchTrail(*trail, GetNode(), aimNode->Position().XY());
    }
}

void UiAimTip::RemoveAims(std::optional<std::int32_t> number) {
    // Markers already gone or being destroyed are dropped whatever the number. With number 4 and
    // live aims 4, 4 and 7, only 7 stays; with no number none does.
    std::erase_if(_aims, [number](const Ref<AimVisual>& aim) {
        AimVisual* live = aim.Get();
        if (live == nullptr || live->IsDestroying()) {
            return true;
        }
        if (number && live->Id != *number) {
            return false;
        }
        Node::Destroy(&live->GetNode());
        return true;
    });
}

std::size_t UiAimTip::AimCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(_aims, [](const Ref<AimVisual>& aim) {
        return aim.IsAlive() && !aim->GetNode().IsDestroying();
    }));
}

void UiAimTip::OnPlayerMatchFound(const PlayerMatchFoundSignal& signal) {
    RemoveAims(signal.differenceData.currentId);
}

void UiAimTip::OnFinishPicture(const FinishPictureSignal&) {
    RemoveAims(std::nullopt);
    _notOpenedPoints.clear();
}

} // namespace twinspot
