#pragma once

#include <string>

#include "PictureRecord.h"
#include "RotatedRect.h"
#include "SceneObject.h"

namespace twinspot::content {

enum class DifferenceKind {
    Removed,
    Added,
    Recoloured,
    Resized,
    Mirrored,
    Moved,
    DetailChanged
};

const char* NameOf(DifferenceKind kind);

// One difference as made: what changed and the area (image pixels, y down) that covers it.
struct Difference {
    DifferenceKind kind = DifferenceKind::Removed;
    ObjectKind object = ObjectKind::Rock;
    RotatedRect area;
    Shape shape = Shape::Rectangle;
    // Pixels that clearly changed (luma step) inside the area, in the exact renders.
    int visiblePixels = 0;

    std::string Describe() const;
};

}  // namespace twinspot::content
