#pragma once

#include <memory>
#include <optional>

#include "core/utils/Vector2.h"
#include "engine/behaviours/DisposableBehaviour.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "startup/adapters/IPictureProbe.h"

namespace twinspot {

class Container;
class GameplayManager;
class IOpenWindows;
class MatchScriptCommands;
class UIGameplay;

// What the script commands tapdiff and tapmiss ask of a match, answered from the gameplay screen while it
// exists: whether a picture takes taps now, the screen position of a difference's centre on the first
// image, and a point of the first image that misses every difference by more than the touch radius.
// Registered with the match's script commands when the container has them.
class MatchScriptProbe final : public ComponentOf<MatchScriptProbe, DisposableBehaviour>, public IPictureProbe {
public:
    MatchScriptProbe() = default;

    void Configure(UIGameplay* gameplay, Container& container);

    bool IsPicturePlaying() const override;
    std::optional<Vector2> DifferenceCentre(int number) const override;
    std::optional<Vector2> MissPosition() const override;

    void Dispose() override;

private:
    Fresh<Ref<UIGameplay>> _gameplay;
    Fresh<std::shared_ptr<GameplayManager>> _manager;
    Fresh<std::shared_ptr<IOpenWindows>> _windows;
    Fresh<std::shared_ptr<MatchScriptCommands>> _commands;
    mutable Fresh<std::size_t> _missesGiven;
};

} // namespace twinspot
