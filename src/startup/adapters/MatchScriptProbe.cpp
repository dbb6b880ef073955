/*
 * Answers the tap commands from the live gameplay screen. Configure looks up the collaborators and
 * registers this object as the probe, and Dispose takes the registration back. Positions start as
 * pixels of the first image's sprite and are converted to screen positions as the last step. The
 * difference list comes from the gameplay manager, while the images and the touch radius come from
 * the screen.
 */
#include "startup/adapters/MatchScriptProbe.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/di/Container.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/states/screens/IOpenWindows.h"
#include "startup/adapters/MatchScriptCommands.h"
#include "ui/gameplay/ImageElementMapping.h"
#include "ui/gameplay/UIGameplay.h"

namespace twinspot {
namespace {

// The picture is cut into this many steps each way. Only the inner crossings are tried, 23 by 23
// or 529 points, so no candidate lies on the picture's border.
constexpr int MISS_GRID = 24;

// Goes from a sprite pixel to the image's own rectangle, then through the node's world matrix, so
// the image's place and scale on screen are taken into account.
Vector2 ToScreen(const Image& image, Vector2 pixel) {
    return image.GetNode().WorldMatrix().Apply(ImageElementMapping::GetRectSpaceCoordinateFromPixel(image, pixel));
}

} // namespace

void MatchScriptProbe::Configure(UIGameplay* gameplay, Container& container) {
    _gameplay = gameplay;
    _manager = container.Resolve<GameplayManager>();
    _windows = container.TryResolve<IOpenWindows>();
    // Registered at once: the screen stays inactive until a match shows it, and a script may ask before.
    _commands = container.TryResolve<MatchScriptCommands>();
    // The script commands are optional: without them in the container the probe is simply not
    // registered.
    if (_commands) {
        _commands->SetProbe(this);
    }
}

bool MatchScriptProbe::IsPicturePlaying() const {
    const UIGameplay* gameplay = _gameplay.Get();
    // Any one of these conditions means a tap would not reach a playable picture. The windows
    // service is optional, and without it no window is taken to be open.
    if (gameplay == nullptr || !_manager || !_manager->IsPlaying() || !gameplay->GetNode().ActiveInHierarchy() ||
        gameplay->IsCarouselRunning() || gameplay->IsSwitching() || (_windows && _windows->AnyWindowOpen())) {
        return false;
    }
    const Image* first = gameplay->CurrentImages()[0];
    return first != nullptr && first->GetSprite() != nullptr;
}

// Relies on the manager having been set by Configure; the tap commands call this only after
// IsPicturePlaying, which tests it. The screen and its first image are checked again here.
std::optional<Vector2> MatchScriptProbe::DifferenceCentre(int number) const {
    const UIGameplay* gameplay = _gameplay.Get();
    const Image* first = gameplay != nullptr ? gameplay->CurrentImages()[0] : nullptr;
    if (first == nullptr || first->GetSprite() == nullptr) {
        return std::nullopt;
    }
    // The match is on the point's own Number, not its place in the list; the first point with that
    // number wins.
    for (const Point& point : _manager->Differences().AllPoints()) {
        if (point.Number == number) {
            return ToScreen(*first, point.Center);
        }
    }
    return std::nullopt;
}

std::optional<Vector2> MatchScriptProbe::MissPosition() const {
    const UIGameplay* gameplay = _gameplay.Get();
    const Image* first = gameplay != nullptr ? gameplay->CurrentImages()[0] : nullptr;
    const auto sprite = first != nullptr ? first->GetSprite() : nullptr;
    if (sprite == nullptr) {
        return std::nullopt;
    }
    // The grid points clear of every difference's enclosing circle widened by the touch radius, taken in
    // turn: the same spot tapped twice in a row would count as one doubled tap.
    const float radius = gameplay->TouchRadius();
    const std::vector<Point>& points = _manager->Differences().AllPoints();
    std::vector<Vector2> clear;
    for (int row = 1; row < MISS_GRID; ++row) {
        for (int column = 1; column < MISS_GRID; ++column) {
            // On a sprite 480 pixels wide, column 1 lies at 20 and column 23 at 460.
            const Vector2 pixel{sprite->Width() * static_cast<float>(column) / MISS_GRID,
                                sprite->Height() * static_cast<float>(row) / MISS_GRID};
            const bool missesAll = std::none_of(points.begin(), points.end(),
                                                [&](const Point& point) {
                                                    // Half the diagonal is the radius of the circle
                                                    // around the difference's box. A 30 by 40 box gives
                                                    // 25, and a touch radius of 10 makes the reach 35; a
                                                    // point at exactly 35 still counts as touching.
                                                    const float reach = std::hypot(point.Width, point.Height) / 2.0f + radius;
                                                    return std::hypot(pixel.x - point.Center.x, pixel.y - point.Center.y) <= reach;
                                                });
            if (missesAll) {
                clear.push_back(pixel);
            }
        }
    }
    // Also guards the remainder below, which would divide by zero on an empty list. The counter
    // does not advance in this case.
    if (clear.empty()) {
        return std::nullopt;
    }
    // Far apart in the list: consecutive misses land in different parts of the picture.
    const std::size_t index = (_missesGiven++ * 7) % clear.size();
    // With 100 clear points, counter values 0, 1 and 2 pick entries 0, 7 and 14, and the index
    // wraps round at the end of the list.
    return ToScreen(*first, clear[index]);
}

void MatchScriptProbe::Dispose() {
    if (IsDisposed()) {
        return;
    }
    // Moving the pointer out drops this object's hold on the commands. ClearProbe runs before the
    // base disposal, so the commands no longer point at this probe when it goes.
    if (const auto commands = std::move(_commands)) {
        commands->ClearProbe(this);
    }
    DisposableBehaviour::Dispose();
}

} // namespace twinspot
