#pragma once

#include <vector>

#include "core/events/Delegate.h"
#include "engine/ui/UiDrawList.h"

namespace twinspot {

class Stage;

// One frame of the engine, the same for every backend: input (F11 switches full screen), clock, canvas
// fitting, user-interface events, the components' Starts and Updates, the frame calls (the flow
// framework's game loop and routine runner), the components' LateUpdates, end-of-frame destruction, then
// the draw list.
class EngineFrame {
public:
    using FrameCall = Delegate<void()>;

    explicit EngineFrame(Stage& stage) : _stage(stage) {}

    // Runs every frame after the components' Updates, in the order added, e.g.
    // FrameCall::Bind(loop.get(), &GameLoopService::RunFrame). The callee must outlive the frame loop.
    void AddFrameCall(FrameCall call) { _frameCalls.push_back(std::move(call)); }

    // Runs a frame after realDelta seconds of real time (the backend queued its input before).
    void Step(double realDelta);
    const UiDrawList& DrawList() const { return _drawList; }
    // Rebuilds the draw list from the current state (e.g. after a resize, before drawing).
    void RebuildDrawList();
    Stage& GetStage() const { return _stage; }

private:
    Stage& _stage;
    UiDrawList _drawList;
    std::vector<FrameCall> _frameCalls;
};

} // namespace twinspot
