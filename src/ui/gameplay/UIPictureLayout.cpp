/*
 * Hands out picture slots from two independent lists, one per orientation, each with its own
 * counter. SetSlots fills and rewinds them, PutNext moves forward, and ResetSlots rewinds without
 * clearing the sprites already set.
 */
#include "ui/gameplay/UIPictureLayout.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "ui/gameplay/PicturePanel.h"

namespace twinspot {

void UIPictureLayout::Awake() {
    // The search starts at the parent, so a PicturePanel on this very node is not considered.
    if (const Node* parent = GetNode().Parent()) {
        _panel = parent->GetComponentInParent<PicturePanel>();
    }
}

void UIPictureLayout::SetSlots(std::vector<Image*> horizontalPictures, std::vector<Image*> verticalPictures) {
    _horizontalPictures.assign(horizontalPictures.begin(), horizontalPictures.end());
    _verticalPictures.assign(verticalPictures.begin(), verticalPictures.end());
    ResetSlots();
    // Looks the panel up again, which picks up a parent set since the first Awake.
    Awake();
}

void UIPictureLayout::ResetSlots() {
    _currentHorizontalPictures = 0;
    _currentVerticalPictures = 0;
}

bool UIPictureLayout::PutNext(Orientation orientation, std::shared_ptr<Sprite> image) {
    const bool horizontal = orientation == Orientation::Horizontal;
    auto& slots = horizontal ? _horizontalPictures : _verticalPictures;
    std::size_t& next = horizontal ? _currentHorizontalPictures : _currentVerticalPictures;
    if (next >= slots.size()) {
        return false;
    }
    if (Image* slot = slots[next].Get()) {
        slot->SetSprite(std::move(image));
    }
    // Advances even when the slot's image is gone, so that slot counts as used.
    ++next;
    return true;
}

} // namespace twinspot
