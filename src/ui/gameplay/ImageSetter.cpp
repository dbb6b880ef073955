#include "ui/gameplay/ImageSetter.h"

#include "core/flow/CompositeFuture.h"
#include "core/futures/FuturePool.h"
#include "engine/animation/AlphaEasingFuture.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/gameplay/HeldFuture.h"

namespace twinspot {

void ImageSetter::SetElements(Image* image1, Image* image2, CanvasGroup* group) {
    _image1 = image1;
    _image2 = image2;
    _group = group;
}

void ImageSetter::Set(std::shared_ptr<Sprite> first, std::shared_ptr<Sprite> second) {
    // An image that could not be loaded leaves its element empty (transparent, still taking taps).
    for (auto& [ref, sprite] : {std::pair{_image1, std::move(first)}, std::pair{_image2, std::move(second)}}) {
        if (Image* image = ref.Get()) {
            image->SetAlpha(sprite != nullptr ? 1.0f : 0.0f);
            image->SetSprite(sprite);
        }
    }
    ClearChildren();
}

std::pair<std::shared_ptr<Sprite>, std::shared_ptr<Sprite>> ImageSetter::Get() const {
    return {_image1 ? _image1->GetSprite() : nullptr, _image2 ? _image2->GetSprite() : nullptr};
}

std::array<Image*, 2> ImageSetter::GetImages() const { return {_image1.Get(), _image2.Get()}; }

void ImageSetter::ClearChildren() {
    for (Image* image : GetImages()) {
        if (image == nullptr) {
            continue;
        }
        Node& element = image->GetNode();
        for (std::size_t i = 0; i < element.ChildCount(); ++i) {
            Node::Destroy(element.Child(i));
        }
    }
}

void ImageSetter::Show(bool fast) {
    if (CanvasGroup* group = _group.Get()) {
        group->SetBlocksRaycasts(true);
    }
    Fade(1.0f, fast);
}

void ImageSetter::Hide(bool fast) {
    if (CanvasGroup* group = _group.Get()) {
        group->SetBlocksRaycasts(false);
    }
    Fade(0.0f, fast);
}

float ImageSetter::Alpha() const { return _group ? _group->Alpha() : 1.0f; }

bool ImageSetter::ReceivesHits() const { return !_group || _group->BlocksRaycasts(); }

void ImageSetter::Fade(float target, bool fast) {
    // The previous fade jumps to its end; the new one starts from there.
    HeldFuture::Cancel(_fade);
    CanvasGroup* group = _group.Get();
    if (group == nullptr) {
        return;
    }
    if (fast) {
        group->SetAlpha(target);
        return;
    }
    auto fade = FuturePool::Take<CanvasGroupAlphaFuture>();
    fade->Initialize(group, target, FADE_TIME);
    // Held through a group of our own: the pooled fade may serve someone else once it has ended.
    _fade = std::make_shared<CompositeFuture>(std::initializer_list<FuturePtr>{fade});
    _fade->Run();
}

void ImageSetter::OnDestroy() { HeldFuture::Cancel(_fade); }

} // namespace twinspot
