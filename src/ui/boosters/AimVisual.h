#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace twinspot {

// The aim booster's hint over one difference: Id is the difference's number.
class AimVisual final : public ComponentOf<AimVisual> {
public:
    static constexpr float TUTORIAL_ALPHA = 0.3f;

    std::int32_t Id = 0;

    void SetGradient(Component* gradient) { _gradient = gradient; }
    void SetImage(Image* image) { _image = image; }
    void SetCanvasGroup(CanvasGroup* group) { _canvasGroup = group; }

    // The tutorial's faint green hint: group opacity 0.3, opaque green image, no gradient.
    void SetTutorialVisual();

private:
    Ref<Component> _gradient;
    Ref<Image> _image;
    Ref<CanvasGroup> _canvasGroup;
};

} // namespace twinspot
