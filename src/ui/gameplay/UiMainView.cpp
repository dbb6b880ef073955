/*
 * Switches one canvas node on and off through a reference looked up on every call; with no canvas,
 * Show and Hide do nothing.
 */
#include "ui/gameplay/UiMainView.h"

#include "engine/scene/Node.h"

namespace twinspot {

void UiMainView::Initialize(Node* canvas) {
    _canvas = canvas;
    Hide();
}

void UiMainView::Show() {
    if (Node* canvas = _canvas.Get()) {
        canvas->SetActive(true);
    }
}

void UiMainView::Hide() {
    if (Node* canvas = _canvas.Get()) {
        canvas->SetActive(false);
    }
}

bool UiMainView::IsShown() const { return _canvas && _canvas->ActiveSelf(); }

} // namespace twinspot
