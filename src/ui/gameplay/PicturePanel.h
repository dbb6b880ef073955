#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Container;
class IPictureSprites;
class SignalBus;
class Sprite;
class UIPictureLayout;
struct LevelData;
struct PictureResult;

// The pictures of the last round on the result screen, in a layout chosen for that round's mix of
// horizontal and vertical pictures. Unfinished pictures show a dummy image of their orientation.
class PicturePanel final : public ComponentOf<PicturePanel> {
public:
    void SetLayouts(std::vector<UIPictureLayout*> layouts);
    void SetDummies(std::shared_ptr<Sprite> horizontalDummy, std::shared_ptr<Sprite> verticalDummy);
    void Inject(Container& container);

    // A level was loaded: hides every layout and shows one, drawn at random, whose slots match the
    // horizontal and vertical pictures of the level's last round; none when no layout matches.
    void OnLevelInitialized(std::int32_t level, const LevelData& data);
    // Fills the chosen layout with the results' first images (dummies for unfinished pictures).
    void FillByImages(const std::vector<PictureResult>& results);

    UIPictureLayout* CurrentLayout() const { return _currentLayout.Get(); }
    const std::shared_ptr<Sprite>& HorizontalDummy() const { return _horizontalDummy; }
    const std::shared_ptr<Sprite>& VerticalDummy() const { return _verticalDummy; }

    void RemapReferences(const CloneMap& map) override;

private:
    std::vector<Ref<UIPictureLayout>> _pictureLayout;
    std::shared_ptr<Sprite> _horizontalDummy;
    std::shared_ptr<Sprite> _verticalDummy;
    SignalBus* _signalBus = nullptr;
    std::shared_ptr<IPictureSprites> _sprites;
    Ref<UIPictureLayout> _currentLayout;
};

} // namespace twinspot
