#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/scene/Fresh.h"
#include "engine/ui/Image.h"
#include "gameplay/pictures/PictureData.h"
#include "ui/boosters/Tip.h"
#include "ui/gameplay/IAimPurchase.h"

namespace twinspot {

class AimVisual;
class IBoosterScreen;
struct FinishPictureSignal;
struct PlayerMatchFoundSignal;

// The aim: marks one open difference of the picture on both images. A difference is aimed at most
// once per picture; its aims stay until it is found or the picture ends. Locked at level 0 and below.
class UiAimTip final : public ComponentOf<UiAimTip, Tip>, public IAimPurchase {
public:
    UiAimTip() = default;

    void SetScreen(IBoosterScreen* screen) { _uiGameplay = screen; }
    void SetAimTemplates(Node* rectangle, Node* circle);
    void SetTrailTemplate(Node* trail) { _effectTrailEffect = trail; }

    bool IsLocked() const override { return LevelNumber() <= 0; }
    // The miss-click window's purchase: one aim for price coins.
    bool BuyTip(float price) override { return Tip::BuyTip(price); }
    // Picks an open difference not aimed at yet, aims at it on both images and returns it; nothing when
    // every open difference is aimed at already. A tutorial aim is faint and green and flies no trail.
    std::optional<Point> ShowTip(bool isTutorial);

    std::size_t AimCount() const;
    const std::vector<Point>& NotOpenedPoints() const { return _notOpenedPoints; }

protected:
    bool TryActivate() override;
    void OnGamePlayStarted() override;
    void Subscribe() override;

private:
    std::vector<Point> Candidates() const;
    void CreateAim(Image& image, const Point& point, bool isTutorial);
    void RemoveAims(std::optional<std::int32_t> number);
    void OnPlayerMatchFound(const PlayerMatchFoundSignal& signal);
    void OnFinishPicture(const FinishPictureSignal& signal);

    Ref<Node> _aimPrefabRect;
    Ref<Node> _aimPrefabCircle;
    Ref<Node> _effectTrailEffect;
    IBoosterScreen* _uiGameplay = nullptr;
    Fresh<std::array<Ref<Image>, 2>> _currentImages;
    Fresh<std::vector<Point>> _notOpenedPoints;
    Fresh<std::vector<Ref<AimVisual>>> _aims;
};

} // namespace twinspot
