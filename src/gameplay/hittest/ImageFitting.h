#pragma once

#include "engine/math/Rect.h"
#include "gameplay/pictures/PictureData.h"

namespace twinspot {

// An element's layout rectangle relative to its pivot (x, y: lower-left corner), as the UI reports it.
using LayoutRect = Rect;

// Where an image drawn with its aspect ratio preserved lies inside its element: drawn size and the
// offset of its lower-left corner from the rectangle's lower-left corner, in element units.
struct FittedImage {
    float drawnWidth = 0.0f;
    float drawnHeight = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

// The mapping between element-local positions and image pixels of an image drawn the way the engine's
// Image draws it with PreserveAspect (the fitting itself is the engine's).
class ImageFitting {
public:
    // The image is letterboxed along the element's longer side, placed by the pivot (0.5 centres it).
    static FittedImage Fit(Vector2 imageSize, const LayoutRect& rect, Vector2 pivot);
    // Element-local position (origin at the pivot, y up) to image pixels; not clamped to the image.
    static Vector2 LocalToPixel(Vector2 local, Vector2 imageSize, const LayoutRect& rect, Vector2 pivot);
    // Image pixels to element-local position.
    static Vector2 PixelToLocal(Vector2 pixel, Vector2 imageSize, const LayoutRect& rect, Vector2 pivot);
    // A length in image pixels as element units along the width (or height).
    static float PixelWidthToRect(float length, const LayoutRect& rect, Vector2 imageSize);
    static float PixelHeightToRect(float length, const LayoutRect& rect, Vector2 imageSize);
};

} // namespace twinspot
