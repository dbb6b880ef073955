/*
 * Prepares one row layout for each mix of horizontal and vertical pictures, from a single picture
 * up to MAX_PICTURES. Build runs through the mixes, BuildLayout sets the thumbnails of one mix
 * side by side, and Thumb makes a framed image. The layouts stay inactive, and the panel component
 * gets them all, with the two dummy sprites, before it is injected.
 */
#include "scenes/gameplay/PicturePanelBuilder.h"

#include <string>
#include <vector>

#include "core/di/Container.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneKit.h"
#include "scenes/gameplay/SceneArt.h"
#include "ui/gameplay/PicturePanel.h"
#include "ui/gameplay/UIPictureLayout.h"

namespace twinspot::PicturePanelBuilder {
namespace {

using namespace SceneKit;

constexpr Vector2 HORIZONTAL_THUMB{300.0f, 225.0f};
constexpr Vector2 VERTICAL_THUMB{225.0f, 300.0f};
constexpr float GAP = 24.0f;

Image* Thumb(Node& layout, const std::string& name, Vector2 size, float x) {
    // The frame is 12 larger each way and the slot is inset by 6 on each side, so the picture
    // keeps its full size. BuildLayout adds the same 12 to its widths, and the two must agree.
    Node* frame = Place(layout, name + "Frame", CENTER, size + Vector2{12.0f, 12.0f}, {x, 0.0f});
    Fill(*frame, SceneArt::PANEL)->SetRaycastTarget(false);
    Node* slot = Stretch(*frame, name, 6.0f, 6.0f, 6.0f, 6.0f);
    Image* image = Fill(*slot, Color::White());
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// Horizontal pictures first, then vertical ones, in one centred row.
UIPictureLayout* BuildLayout(Node& panel, int horizontal, int vertical) {
    Node* node = Place(panel, "Layout_" + std::to_string(horizontal) + "H" + std::to_string(vertical) + "V", CENTER,
                       {1000.0f, 320.0f});
    // For one horizontal and one vertical picture this is 312 + 237 + 24 = 573, so x starts at
    // -286.5 and the centres fall at -130.5 and 168.
    float width = static_cast<float>(horizontal) * (HORIZONTAL_THUMB.x + 12.0f) +
                  static_cast<float>(vertical) * (VERTICAL_THUMB.x + 12.0f) +
                  static_cast<float>(horizontal + vertical - 1) * GAP;
    float x = -width * 0.5f;
    std::vector<Image*> horizontalSlots;
    std::vector<Image*> verticalSlots;
    for (int i = 0; i < horizontal + vertical; ++i) {
        const bool isHorizontal = i < horizontal;
        const Vector2 size = isHorizontal ? HORIZONTAL_THUMB : VERTICAL_THUMB;
        const float slotWidth = size.x + 12.0f;
        const std::string name = isHorizontal ? "Horizontal" + std::to_string(i) : "Vertical" + std::to_string(i - horizontal);
        Image* image = Thumb(*node, name, size, x + slotWidth * 0.5f);
        (isHorizontal ? horizontalSlots : verticalSlots).push_back(image);
        x += slotWidth + GAP;
    }
    auto* layout = node->AddComponent<UIPictureLayout>();
    layout->SetSlots(horizontalSlots, verticalSlots);
    node->SetActive(false);
    return layout;
}

} // namespace

PicturePanel* Build(Node& parent, Container& container, std::shared_ptr<Sprite> horizontalDummy,
                    std::shared_ptr<Sprite> verticalDummy) {
    Node* node = Place(parent, "PicturePanel", CENTER, {1000.0f, 320.0f});
    auto* panel = node->AddComponent<PicturePanel>();
    std::vector<UIPictureLayout*> layouts;
    for (int total = 1; total <= MAX_PICTURES; ++total) {
        // Counting down puts the all-horizontal mix first: a total of 2 gives 2H0V, 1H1V and 0H2V,
        // in that order.
        for (int horizontal = total; horizontal >= 0; --horizontal) {
            layouts.push_back(BuildLayout(*node, horizontal, total - horizontal));
        }
    }
    panel->SetLayouts(layouts);
    panel->SetDummies(std::move(horizontalDummy), std::move(verticalDummy));
    container.Inject(*panel);
    return panel;
}

} // namespace twinspot::PicturePanelBuilder
