/*
 * Converts positions and lengths between a UI element's local space and the pixels of an image
 * letterboxed inside it. Both position conversions start from Fit, so they work from the same
 * drawn rectangle and undo each other when the sizes are positive.
 */
#include "gameplay/hittest/ImageFitting.h"

#include "engine/ui/Image.h"

namespace twinspot {

FittedImage ImageFitting::Fit(Vector2 imageSize, const LayoutRect& rect, Vector2 pivot) {
    if (imageSize.x <= 0.0f || imageSize.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        return {};
    }
    const Rect drawn = Image::FitPreservingAspect(rect, pivot, imageSize);
    return {drawn.width, drawn.height, drawn.x - rect.x, drawn.y - rect.y};
}

Vector2 ImageFitting::LocalToPixel(Vector2 local, Vector2 imageSize, const LayoutRect& rect, Vector2 pivot) {
    const FittedImage f = Fit(imageSize, rect, pivot);
    // Fit returns zeros for an empty image or rectangle, so this test keeps the divisions below
    // from dividing by zero.
    if (f.drawnWidth <= 0.0f || f.drawnHeight <= 0.0f) {
        return {};
    }
    // With rect.x -100, no offset, a drawn width of 200 and an image 400 pixels wide, local x 0
    // gives (0 + 100) / 200 * 400 = pixel 200.
    return {(local.x - rect.x - f.offsetX) / f.drawnWidth * imageSize.x,
            (local.y - rect.y - f.offsetY) / f.drawnHeight * imageSize.y};
}

Vector2 ImageFitting::PixelToLocal(Vector2 pixel, Vector2 imageSize, const LayoutRect& rect, Vector2 pivot) {
    const FittedImage f = Fit(imageSize, rect, pivot);
    if (imageSize.x <= 0.0f || imageSize.y <= 0.0f) {
        return {};
    }
    // An empty rectangle fits to zeros, so every pixel then lands on the corner rect.x, rect.y.
    return {pixel.x / imageSize.x * f.drawnWidth + f.offsetX + rect.x,
            pixel.y / imageSize.y * f.drawnHeight + f.offsetY + rect.y};
}

float ImageFitting::PixelWidthToRect(float length, const LayoutRect& rect, Vector2 imageSize) {
    return imageSize.x > 0.0f ? rect.width / imageSize.x * length : 0.0f;
}

float ImageFitting::PixelHeightToRect(float length, const LayoutRect& rect, Vector2 imageSize) {
    return imageSize.y > 0.0f ? rect.height / imageSize.y * length : 0.0f;
}

} // namespace twinspot
