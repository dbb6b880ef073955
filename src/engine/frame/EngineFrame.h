#pragma once

#include <vector>

#include "core/events/Delegate.h"
#include "engine/frame/EngineContext.h"
#include "engine/ui/UiDrawList.h"

namespace twinspot {

// The owner of one engine's context, and one frame of it, the same for every backend: input (F11
// switches full screen), clock, canvas fitting, user-interface events, the components' Starts and
// Updates, the frame calls (the flow framework's game loop and routine runner), the components'
// LateUpdates, end-of-frame destruction, then the draw list.
class EngineFrame {
public:
    using FrameCall = Delegate<void()>;

    EngineFrame() = default;
    EngineFrame(const EngineFrame&) = delete;
    EngineFrame& operator=(const EngineFrame&) = delete;

    // Runs every frame after the components' Updates, in the order added, e.g.
    // FrameCall::Bind(loop.get(), &GameLoopService::RunFrame). The callee must outlive the frame loop.
    void AddFrameCall(FrameCall call) { _frameCalls.push_back(std::move(call)); }

    // Runs a frame after realDelta seconds of real time (the backend queued its input before).
    void Step(double realDelta);
    const UiDrawList& DrawList() const { return _drawList; }
    // Rebuilds the draw list from the current state (e.g. after a resize, before drawing).
    void RebuildDrawList();
    EngineContext& Context() { return _context; }
    Stage& GetStage() { return _context.GetStage(); }

private:
    EngineContext _context;
    UiDrawList _drawList;
    std::vector<FrameCall> _frameCalls;
};

} // namespace twinspot
