#pragma once

#include <array>
#include <memory>
#include <utility>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class CanvasGroup;
class IFuture;
class Image;
class Node;

// One on-screen image pair of the gameplay screen: the two image elements and the fader over both.
// The view's layout rectangle is its own node.
class ImageSetter final : public ComponentOf<ImageSetter> {
public:
    static constexpr float FADE_TIME = 0.5f;

    void SetElements(Image* image1, Image* image2, CanvasGroup* group);

    // Puts the two images in and destroys every child element (old markers) of both image elements. A
    // missing image leaves its element transparent.
    void Set(std::shared_ptr<Sprite> first, std::shared_ptr<Sprite> second);
    std::pair<std::shared_ptr<Sprite>, std::shared_ptr<Sprite>> Get() const;
    std::array<Image*, 2> GetImages() const;
    // Destroys every child element of both image elements.
    void ClearChildren();
    Node& Rect() const { return GetNode(); }

    // Lets the pair receive pointer hits and shows it, at once or fading in over FADE_TIME.
    void Show(bool fast);
    // Stops pointer hits and hides the pair, at once or fading out over FADE_TIME.
    void Hide(bool fast);
    float Alpha() const;
    bool ReceivesHits() const;

protected:
    void OnDestroy() override;

private:
    void Fade(float target, bool fast);

    Ref<Image> _image1;
    Ref<Image> _image2;
    Ref<CanvasGroup> _group;
    Fresh<std::shared_ptr<IFuture>> _fade;
};

} // namespace twinspot
