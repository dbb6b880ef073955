#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Container;
class GameplayController;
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
    PicturePanel() = default;
    ~PicturePanel() override;

    void SetDummies(std::shared_ptr<Sprite> horizontalDummy, std::shared_ptr<Sprite> verticalDummy);
    // Takes the signal bus and the picture images, and listens to the match controller's loaded levels.
    void Inject(Container& container);

    // A level was loaded: hides every layout and shows one, drawn at random, whose slots match the
    // horizontal and vertical pictures of the level's last round; none when no layout matches.
    void OnLevelInitialized(std::int32_t level, const LevelData& data);
    // Fills the chosen layout with the results' first images (dummies for unfinished pictures).
    void FillByImages(const std::vector<PictureResult>& results);

    UIPictureLayout* CurrentLayout() const { return _currentLayout.Get(); }
    const std::shared_ptr<Sprite>& HorizontalDummy() const { return _horizontalDummy; }
    const std::shared_ptr<Sprite>& VerticalDummy() const { return _verticalDummy; }

protected:
    void OnDestroy() override;

private:
    void Unhook();

    std::vector<Ref<UIPictureLayout>> _pictureLayout;
    std::shared_ptr<Sprite> _horizontalDummy;
    std::shared_ptr<Sprite> _verticalDummy;
    Fresh<SignalBus*> _signalBus;
    Fresh<std::shared_ptr<IPictureSprites>> _sprites;
    Fresh<std::shared_ptr<GameplayController>> _gameplay;
    Fresh<Connection> _initialized;
    Fresh<Ref<UIPictureLayout>> _currentLayout;
};

} // namespace twinspot
