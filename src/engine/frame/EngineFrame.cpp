#include "engine/frame/EngineFrame.h"

#include <exception>

#include "core/log/Log.h"
#include "engine/frame/EngineClock.h"
#include "engine/frame/Input.h"
#include "engine/frame/Screen.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace twinspot {

void EngineFrame::Step(double realDelta) {
    Input::Main().BeginFrame();
    if (Input::Main().GetKeyDown(KeyCode::F11)) {
        Screen::SetFullScreen(!Screen::FullScreen());
    }
    Time::Clock().BeginFrame(realDelta);
    Canvas::FitRootsToScreen(_stage);
    try {
        EventSystem::Main().Process(_stage, Input::Main());
    } catch (const std::exception& e) {
        Log::Error("EventSystem", std::string("a pointer or key handler failed: ") + e.what());
    }
    _stage.RunStarts();
    _stage.RunUpdates();
    for (const auto& call : _frameCalls) {
        call();
    }
    _stage.RunLateUpdates();
    _stage.FlushDestroyed();
    Canvas::FitRootsToScreen(_stage);
    _drawList.Build(_stage);
}

void EngineFrame::RebuildDrawList() {
    Canvas::FitRootsToScreen(_stage);
    _drawList.Build(_stage);
}

} // namespace twinspot
