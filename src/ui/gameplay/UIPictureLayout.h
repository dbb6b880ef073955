#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "gameplay/pictures/PictureData.h"

namespace twinspot {

class Image;
class PicturePanel;
class Sprite;

// One arrangement of the result screen's picture panel: a fixed number of slots for horizontal and for
// vertical pictures, filled in order.
class UIPictureLayout final : public ComponentOf<UIPictureLayout> {
public:
    void SetSlots(std::vector<Image*> horizontalPictures, std::vector<Image*> verticalPictures);

    std::int32_t HorizontalCount() const { return static_cast<std::int32_t>(_horizontalPictures.size()); }
    std::int32_t VerticalCount() const { return static_cast<std::int32_t>(_verticalPictures.size()); }

    // Both slot counters back to the first slot.
    void ResetSlots();
    // Puts the image into the next free slot of its orientation; false when that kind is full.
    bool PutNext(Orientation orientation, std::shared_ptr<Sprite> image);
    PicturePanel* Panel() const { return _panel.Get(); }

protected:
    void Awake() override;

private:
    std::vector<Ref<Image>> _horizontalPictures;
    std::vector<Ref<Image>> _verticalPictures;
    std::size_t _currentHorizontalPictures = 0;
    std::size_t _currentVerticalPictures = 0;
    Ref<PicturePanel> _panel;
};

} // namespace twinspot
