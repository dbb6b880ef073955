#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "SceneObject.h"
#include "Theme.h"

namespace twinspot::content {

class Canvas;

// A composed picture: a theme's backdrop and objects in drawing order.
struct Scene {
    const Theme* theme = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t backdropSeed = 0;
    std::vector<SceneObject> objects;

    // Draws the whole scene; with a clip (x, y, w, h in whole pixels) only that part is touched.
    void Render(Canvas& canvas, const int* clip = nullptr) const;
};

// Builds scenes of a theme: places the theme's objects over the image without crowding them.
class SceneComposer {
public:
    SceneComposer(const Theme& theme, int width, int height, double sizeScale);

    Scene Compose(Random& random, int objectCount) const;
    // A new object for the scene that overlaps the others little; used for "added" differences.
    std::optional<SceneObject> NewObject(Random& random, const std::vector<SceneObject>& existing) const;

private:
    SceneObject Make(Random& random, const std::vector<SceneObject>& existing) const;
    bool Crowded(const SceneObject& candidate, const std::vector<SceneObject>& existing, double limit) const;

    const Theme& _theme;
    int _width;
    int _height;
    double _sizeScale;
};

// Fraction of the object's box that the boxes of objects drawn after it cover (roughly).
double Occlusion(const std::vector<SceneObject>& objects, std::size_t index);

}  // namespace twinspot::content
