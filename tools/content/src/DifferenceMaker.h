#pragma once

#include <optional>
#include <vector>

#include "Canvas.h"
#include "Difference.h"
#include "Random.h"
#include "Scene.h"

namespace twinspot::content {

// Rules for the differences of one picture.
struct DifferenceRules {
    int count = 5;
    bool easy = false;
    double minAreaSide = 100.0;
    // Reference units per image pixel when the picture is played.
    double playScale = 0.6875;
};

// The two scenes of a picture and the differences between them.
struct PicturePair {
    Scene first;
    Scene second;
    std::vector<Difference> differences;
};

// Turns a composed scene into a pair with the requested differences. Each candidate change is drawn
// into a copy of the second image, clipped near its area, and kept only when it changes enough pixels
// (by luminance, so colour-blind players see it too) and nothing outside its area; areas never overlap.
class DifferenceMaker {
public:
    DifferenceMaker(const SceneComposer& composer, DifferenceRules rules);

    // Empty when the scene has not enough suitable objects.
    std::optional<PicturePair> Make(const Scene& scene, Random& random) const;

private:
    struct Candidate {
        std::size_t index = 0;
        bool inserted = false;
        SceneObject before;
        SceneObject after;
        DifferenceKind kind = DifferenceKind::Removed;
    };

    std::optional<Candidate> Propose(const Scene& first, const Scene& second, const std::vector<bool>& used,
                                     const std::vector<int>& kindsMade, Random& random) const;
    RotatedRect AreaOf(const Candidate& candidate) const;
    // The area moved back inside the image, or an empty one when it cannot cover the object there.
    RotatedRect KeepInside(RotatedRect area, const Candidate& candidate, const Scene& scene) const;
    struct Accepted {
        Difference difference;
        // Centres of the pixels the change touched: taps there must be credited to it.
        std::vector<Vec2> touched;
    };

    bool Fits(const RotatedRect& area, const Scene& scene, const std::vector<Accepted>& accepted) const;
    // A removed and an added object of one kind close together would read as one move.
    bool ReadsAsMove(const Candidate& candidate, const RotatedRect& area, const std::vector<Accepted>& accepted) const;
    // What a player sees of the change: a clear lightness step, and every pixel it touched (and every
    // pixel of the differences near it) still credited to its own difference by the hit rule, with room
    // for compression.
    bool Plain(const Canvas& reference, const Canvas& changed, const RotatedRect& area,
               const std::vector<Accepted>& accepted, std::vector<Vec2>& touched) const;
    // Compares the changed canvas with the reference inside the clip; fills visible pixels.
    bool Verify(const Canvas& reference, const Canvas& changed, const int* clip, const RotatedRect& area,
                int& visiblePixels) const;

    const SceneComposer& _composer;
    DifferenceRules _rules;
};

}  // namespace twinspot::content
