#include "ui/boosters/AimVisual.h"

#include "engine/scene/CloneMap.h"

namespace twinspot {

void AimVisual::SetTutorialVisual() {
    if (CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(TUTORIAL_ALPHA);
    }
    if (Image* image = _image.Get()) {
        image->SetColor(Color{0.0f, 1.0f, 0.0f, 1.0f});
    }
    if (Component* gradient = _gradient.Get()) {
        gradient->SetEnabled(false);
    }
}

void AimVisual::RemapReferences(const CloneMap& map) {
    _gradient = map.Map(_gradient);
    _image = map.Map(_image);
    _canvasGroup = map.Map(_canvasGroup);
}

} // namespace twinspot
