#include "ui/gameplay/ImageElementMapping.h"

#include "core/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "gameplay/hittest/ImageFitting.h"

namespace twinspot {
namespace {

LayoutRect LayoutOf(const Node& node) {
    const Rect rect = node.GetRect();
    return {rect.x, rect.y, rect.width, rect.height};
}

Vector2 SpriteSize(const Image& image) {
    const auto& sprite = image.GetSprite();
    return sprite ? Vector2{sprite->Width(), sprite->Height()} : Vector2{};
}

} // namespace

bool ImageElementMapping::GetPixelFromScreen(Vector2 screen, const Image& image, Vector2& pixel, Vector2& local) {
    pixel = {};
    local = {};
    const Node& node = image.GetNode();
    const Vector2 size = SpriteSize(image);
    Vector2 mapped;
    if (size.x <= 0.0f || size.y <= 0.0f || !node.ScreenPointToLocalPoint(screen, mapped)) {
        return false;
    }
    local = mapped;
    pixel = ImageFitting::LocalToPixel(mapped, size, LayoutOf(node), node.Pivot());
    return true;
}

bool ImageElementMapping::IsPixelOnImage(const Image& image, Vector2 pixel) {
    const Vector2 size = SpriteSize(image);
    return pixel.x >= 0.0f && pixel.y >= 0.0f && pixel.x <= size.x && pixel.y <= size.y;
}

Vector2 ImageElementMapping::GetRectSpaceCoordinateFromPixel(const Image& image, Vector2 pixel) {
    const Vector2 size = SpriteSize(image);
    if (size.x <= 0.0f || size.y <= 0.0f) {
        Log::Error("DiffUtils", "Image not loaded!");
        return {};
    }
    const Node& node = image.GetNode();
    return ImageFitting::PixelToLocal(pixel, size, LayoutOf(node), node.Pivot());
}

// Lengths scale with the drawn (fitted) image, not the element, so that a marker covers exactly the
// area that the positions map to: in a letterboxed element, the element's own size along the banded
// side would draw the marker larger than the difference it marks.
float ImageElementMapping::PixelWidthToRect(float length, const Image& image) {
    const Vector2 size = SpriteSize(image);
    const Node& node = image.GetNode();
    const FittedImage fitted = ImageFitting::Fit(size, LayoutOf(node), node.Pivot());
    return size.x > 0.0f ? fitted.drawnWidth / size.x * length : 0.0f;
}

float ImageElementMapping::PixelHeightToRect(float length, const Image& image) {
    const Vector2 size = SpriteSize(image);
    const Node& node = image.GetNode();
    const FittedImage fitted = ImageFitting::Fit(size, LayoutOf(node), node.Pivot());
    return size.y > 0.0f ? fitted.drawnHeight / size.y * length : 0.0f;
}

RaycastHit ImageElementMapping::RaycastMouse(const Stage& stage, Vector2 screen) {
    return Raycaster::Raycast(stage, screen);
}

} // namespace twinspot
