/*
 * Gives the aim its tutorial look: the tutorial opacity, a solid green image and no gradient,
 * skipping parts that are not set.
 */
#include "ui/boosters/AimVisual.h"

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

} // namespace twinspot
