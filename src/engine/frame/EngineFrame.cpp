/*
 * Runs one frame in a fixed order, so that each stage sees the results of the one before, and ends
 * by building the draw list.
 */
#include "engine/frame/EngineFrame.h"

#include <exception>

#include "core/log/Log.h"
#include "engine/frame/EngineClock.h"
#include "engine/ui/Canvas.h"

namespace twinspot {

void EngineFrame::Step(double realDelta) {
    Input& input = _context.GetInput();
    Screen& screen = _context.GetScreen();
    Stage& stage = _context.GetStage();
    // Must come before the key query, which reads the state this call builds.
    input.BeginFrame();
    if (input.GetKeyDown(KeyCode::F11)) {
        screen.SetFullScreen(!screen.FullScreen());
    }
    Time::Clock().BeginFrame(realDelta);
    Canvas::FitRootsToScreen(stage);
    // A throwing handler is logged and the rest of the frame still runs.
    try {
        _context.GetEventSystem().Process(stage, input);
    } catch (const std::exception& e) {
        Log::Error("EventSystem", std::string("a pointer or key handler failed: ") + e.what());
    }
    stage.RunStarts();
    stage.RunUpdates();
    for (const auto& call : _frameCalls) {
        call();
    }
    stage.RunLateUpdates();
    stage.FlushDestroyed();
    // Fitted again because updates may have changed the screen size since the first fitting.
    Canvas::FitRootsToScreen(stage);
    _drawList.Build(stage);
}

void EngineFrame::RebuildDrawList() {
    Canvas::FitRootsToScreen(_context.GetStage());
    _drawList.Build(_context.GetStage());
}

} // namespace twinspot
