#pragma once

#include "core/utils/Vector2.h"
#include "engine/ui/Raycaster.h"

namespace twinspot {

class Image;
class Node;
class Stage;

// Screen positions, on-screen image elements and image pixels (origin at the image's bottom-left, y up)
// for images drawn with their aspect ratio kept: the engine side of the hit test's fitting.
class ImageElementMapping {
public:
    // False (both outs zero) when the position cannot be mapped into the element's plane or the element
    // shows no image. Positions outside the drawn image give pixels outside the image, not clamped.
    static bool GetPixelFromScreen(Vector2 screen, const Image& image, Vector2& pixel, Vector2& local);
    // Image pixels to the element's local position (origin at its pivot). An element without an image
    // logs an error and gives (0, 0).
    static Vector2 GetRectSpaceCoordinateFromPixel(const Image& image, Vector2 pixel);
    // True when the pixel lies on the image the element draws (not in the bands beside it).
    static bool IsPixelOnImage(const Image& image, Vector2 pixel);
    // A length in image pixels as element units along the drawn image's width (or height).
    static float PixelWidthToRect(float length, const Image& image);
    static float PixelHeightToRect(float length, const Image& image);
    // The topmost user-interface hit at the screen position, as the event system orders its hits.
    static RaycastHit RaycastMouse(const Stage& stage, Vector2 screen);
};

} // namespace twinspot
