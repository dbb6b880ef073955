#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class CanvasGroup;
class IFuture;
class Image;
class Node;
class Sprite;
class Text;

// One participant in the find-players window: his name and portrait on a container that slides and
// fades in when he is found and out when he leaves.
class OpponentItem final : public ComponentOf<OpponentItem> {
public:
    static constexpr float SLIDE_DISTANCE = 200.0f;
    static constexpr float APPEAR_DELAY = 0.1f;

    OpponentItem() = default;

    void SetElements(Text* nameText, Image* portrait, Node* container, CanvasGroup* fader);
    void SetTiming(float appearAnimationTime, float removeAnimationTime);

    void Setup(const std::string& name, std::shared_ptr<Sprite> portrait);
    // Fades in from transparent while sliding down into place; the future ends with the animation.
    std::shared_ptr<IFuture> PlayAppear();
    // Slides down and fades out.
    std::shared_ptr<IFuture> PlayRemove();
    const std::string& ShownName() const;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<IFuture> Play(float fromY, float toY, float fromAlpha, float toAlpha, float time, float delay);

    Ref<Text> _nameText;
    Ref<Image> _portrait;
    Ref<Node> _container;
    Ref<CanvasGroup> _fader;
    float _appearAnimationTime = 0.35f;
    float _removeAnimationTime = 0.35f;
    Fresh<std::shared_ptr<IFuture>> _future;
};

} // namespace twinspot
