/*
 * Shows one good as an icon and a count. SetParts must come before Setup, which uses the good's
 * enum value as the icon index: Zoom takes _icons[2], and a count of 3 reads "x3".
 */
#include "ui/shop/BoostCountItem.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace twinspot {

void BoostCountItem::SetParts(Image* icon, Text* count, std::array<std::shared_ptr<Sprite>, 4> icons) {
    _icon = icon;
    _count = count;
    _icons = std::move(icons);
}

void BoostCountItem::Setup(Good offerType, std::int32_t count) {
    if (Image* icon = _icon.Get()) {
        icon->SetSprite(_icons[static_cast<std::size_t>(offerType)]);
    }
    if (Text* text = _count.Get()) {
        text->SetText("x" + std::to_string(count));
    }
}

} // namespace twinspot
