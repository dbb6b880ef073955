#pragma once

#include <memory>

#include "core/utils/Vector2.h"
#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace twinspot {

// Draws a sprite (or plain colour without one) into the node's rectangle.
// Simple: stretched, or fitted with its aspect ratio kept when PreserveAspect is set. Sliced: nine-slice
// by the sprite's borders (in reference units, one sprite pixel per unit). Filled: only FillAmount of
// the image shows, growing horizontally, vertically or clockwise from the top (radial).
class Image final : public ComponentOf<Image, Graphic> {
public:
    enum class Type {
        Simple,
        Sliced,
        Filled
    };
    enum class FillMethod {
        Horizontal,
        Vertical,
        Radial360
    };

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }
    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount); }
    // Fill from the right (horizontal) or the top (vertical) instead of the left or bottom.
    bool FillFromEnd() const { return _fillFromEnd; }
    void SetFillFromEnd(bool value) { _fillFromEnd = value; }

    // Where the sprite is drawn inside rect (the node's rectangle, relative to the pivot): the whole rect,
    // or with PreserveAspect the fitted rectangle that the screen-to-image mapping also uses.
    Rect DrawRect(const Rect& rect) const;
    // The fitted rectangle for an image of imageSize inside rect with the node's pivot.
    static Rect FitPreservingAspect(const Rect& rect, Vector2 pivot, Vector2 imageSize);

    void Draw(Renderer& renderer, const UiEntry& entry) override;

private:
    void DrawSliced(Renderer& renderer, const UiEntry& entry, const Rect& rect, Color color);
    void DrawFilled(Renderer& renderer, const UiEntry& entry, const Rect& rect, Color color);

    std::shared_ptr<Sprite> _sprite;
    bool _preserveAspect = false;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
    bool _fillFromEnd = false;
};

} // namespace twinspot
