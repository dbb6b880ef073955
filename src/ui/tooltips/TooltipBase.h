#pragma once

#include <memory>

#include "engine/behaviours/DisposableBehaviour.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace twinspot {

class Node;
class SequenceFuture;

// The frame of a tooltip (a template): where its content goes, the fader of the whole tooltip, and its
// appear animation, which destroying the frame cancels.
class TooltipBase final : public ComponentOf<TooltipBase, DisposableBehaviour> {
public:
    static constexpr float APPEAR_DELAY = 0.05f;
    static constexpr float APPEAR_SCALE_TIME = 0.2f;

    TooltipBase() = default;

    void SetContentContainer(Node* container) { _contentContainer = container; }
    void SetCanvas(CanvasGroup* canvas) { _canvas = canvas; }
    Node* ContentContainer() const { return _contentContainer.Get(); }
    CanvasGroup* Canvas() const { return _canvas.Get(); }

    // Hidden and shrunk to nothing; after 0.05 s shown, then grown to full size in 0.2 s (EaseOutBack).
    void Appear();
    bool IsAppearing() const;

    // Cancels a running appear animation.
    void Dispose() override;

private:
    void ShowCanvas();

    Ref<Node> _contentContainer;
    Ref<CanvasGroup> _canvas;
    Fresh<std::shared_ptr<SequenceFuture>> _future;
};

} // namespace twinspot
