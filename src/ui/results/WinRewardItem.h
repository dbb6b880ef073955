#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace twinspot {

// One reward shown by the win window: its icon, its amount, and where its flying icons start.
class WinRewardItem final : public ComponentOf<WinRewardItem> {
public:
    void SetCountLabel(Text* label) { _countLabel = label; }
    void SetFxStartPosition(Node* start) { _fxStartPosition = start; }
    void SetIcon(Image* icon) { _icon = icon; }
    Text* CountLabel() const { return _countLabel.Get(); }
    Node* FxStartPosition() const { return _fxStartPosition.Get(); }
    Image* Icon() const { return _icon.Get(); }

    void SetCount(std::int32_t count);

private:
    Ref<Text> _countLabel;
    Ref<Node> _fxStartPosition;
    Ref<Image> _icon;
};

} // namespace twinspot
