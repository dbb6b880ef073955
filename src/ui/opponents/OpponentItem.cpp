/*
 * Shows a participant's name and portrait and animates the item in and out. Both animations go
 * through Play, which holds one future and cancels the previous before starting the next. Each
 * element is optional, and a missing one just leaves its part out.
 */
#include "ui/opponents/OpponentItem.h"

#include "core/flow/CompositeFuture.h"
#include "core/flow/FutureUtils.h"
#include "core/futures/FuturePool.h"
#include "engine/animation/AlphaEasingFuture.h"
#include "engine/animation/RectVectorEasingFuture.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/gameplay/HeldFuture.h"

namespace twinspot {

void OpponentItem::SetElements(Text* nameText, Image* portrait, Node* container, CanvasGroup* fader) {
    _nameText = nameText;
    _portrait = portrait;
    _container = container;
    _fader = fader;
}

void OpponentItem::SetTiming(float appearAnimationTime, float removeAnimationTime) {
    _appearAnimationTime = appearAnimationTime;
    _removeAnimationTime = removeAnimationTime;
}

void OpponentItem::Setup(const std::string& name, std::shared_ptr<Sprite> portrait) {
    if (Text* text = _nameText.Get()) {
        text->SetText(name);
    }
    if (Image* image = _portrait.Get()) {
        // Tested before the move on the next line, which leaves the pointer empty.
        image->SetEnabled(portrait != nullptr);
        image->SetSprite(std::move(portrait));
    }
}

const std::string& OpponentItem::ShownName() const {
    // The method returns a reference, so the empty fallback must be static to outlive the call.
    static const std::string none;
    return _nameText ? _nameText->GetText() : none;
}

std::shared_ptr<IFuture> OpponentItem::Play(float fromY, float toY, float fromAlpha, float toAlpha, float time,
                                            float delay) {
    HeldFuture::Cancel(_future);
    std::vector<FuturePtr> parts;
    if (Node* container = _container.Get()) {
        const float x = container->AnchoredPosition().x;
        // The start position, like the start alpha below, is applied at once: during the delay of
        // 0.1 an appearing item already waits transparent at y 200 instead of showing in its final
        // place.
        container->SetAnchoredPosition({x, fromY});
        auto slide = FuturePool::Take<TranslateAnchoredPositionEasingFuture>();
        slide->Initialize(container, {x, fromY}, {x, toY}, EasingFunction::Ease::Linear, time);
        parts.push_back(slide);
    }
    if (CanvasGroup* fader = _fader.Get()) {
        fader->SetAlpha(fromAlpha);
        auto fade = FuturePool::Take<CanvasAlphaFuture>();
        fade->Initialize(fader, fromAlpha, toAlpha, time);
        parts.push_back(fade);
    }
    FuturePtr animation = std::make_shared<CompositeFuture>(parts);
    if (delay > 0.0f) {
        animation = FutureUtils::SequenceFuture({FutureUtils::Wait(delay, false), animation});
    }
    // Stored before it runs, so it can be cancelled from its very start.
    _future = animation;
    animation->Run();
    return animation;
}

std::shared_ptr<IFuture> OpponentItem::PlayAppear() {
    return Play(SLIDE_DISTANCE, 0.0f, 0.0f, 1.0f, _appearAnimationTime, APPEAR_DELAY);
}

std::shared_ptr<IFuture> OpponentItem::PlayRemove() {
    // Leaves from the resting place, y 0 to -200, so both animations move the same way. There is
    // no delay because the window makes its own pause first.
    return Play(0.0f, -SLIDE_DISTANCE, 1.0f, 0.0f, _removeAnimationTime, 0.0f);
}

void OpponentItem::OnDestroy() { HeldFuture::Cancel(_future); }

} // namespace twinspot
