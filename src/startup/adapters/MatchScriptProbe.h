#pragma once

#include <memory>
#include <optional>

#include "core/utils/Vector2.h"
#include "engine/behaviours/DisposableBehaviour.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Container;
class GameplayManager;
class IOpenWindows;
class UIGameplay;

// What the script commands tapdiff and tapmiss ask of a match, answered from the gameplay screen while it
// exists: whether a picture takes taps now, the screen position of a difference's centre on the first
// image, and a point of the first image that misses every difference by more than the touch radius.
class MatchScriptProbe final : public ComponentOf<MatchScriptProbe, DisposableBehaviour> {
public:
    MatchScriptProbe() = default;
    MatchScriptProbe(const MatchScriptProbe& other) : ComponentOf(other) {}

    void Configure(UIGameplay* gameplay, Container& container);

    bool IsPicturePlaying() const;
    std::optional<Vector2> DifferenceCentre(int number) const;
    std::optional<Vector2> MissPosition() const;

    void Dispose() override;

private:
    Ref<UIGameplay> _gameplay;
    std::shared_ptr<GameplayManager> _manager;
    std::shared_ptr<IOpenWindows> _windows;
    bool _registered = false;
    mutable std::size_t _missesGiven = 0;
};

} // namespace twinspot
