#pragma once

#include <cairo.h>

#include "SceneObject.h"

namespace twinspot::content {

// What the scene composer and the difference maker need to know about a kind of object.
struct KindInfo {
    const char* name;
    // Width divided by height of the drawing's natural box.
    double aspect;
    // Round outline: its difference marker is a circle.
    bool roundish;
    // Mirroring leaves the drawing (nearly) unchanged to the eye, so it cannot be a mirror difference:
    // true for shapes without a facing side (round fruit, blobs, balls, rocks), where only shading or
    // spots would flip.
    bool symmetric;
};

const KindInfo& InfoOf(ObjectKind kind);

// Draws the object in image pixels (y down), turned, mirrored and clipped to nothing else.
void PaintObject(cairo_t* cr, const SceneObject& object);

}  // namespace twinspot::content
