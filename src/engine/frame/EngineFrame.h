#pragma once

#include "engine/ui/UiDrawList.h"

namespace twinspot {

class Stage;

// One frame of the engine, the same for every backend: input, clock, canvas fitting, user-interface
// events, the components' Start / Update / LateUpdate, end-of-frame destruction, then the draw list.
class EngineFrame {
public:
    explicit EngineFrame(Stage& stage) : _stage(stage) {}

    // Runs a frame after realDelta seconds of real time (the backend queued its input before).
    void Step(double realDelta);
    const UiDrawList& DrawList() const { return _drawList; }
    // Rebuilds the draw list from the current state (e.g. after a resize, before drawing).
    void RebuildDrawList();
    Stage& GetStage() const { return _stage; }

private:
    Stage& _stage;
    UiDrawList _drawList;
};

} // namespace twinspot
