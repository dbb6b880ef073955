#pragma once

#include <memory>
#include <optional>

#include "core/futures/FuturePool.h"
#include "core/timers/TimersService.h"
#include "engine/frame/EngineContext.h"
#include "engine/frame/Screen.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Canvas.h"
#include "gameplay/match/MatchFixture.h"

namespace twinspot::test {

// The match fixture (two rounds, one picture of five differences, two bots) with a timers service on its
// clock for the animation futures and a stage with a canvas at the reference size.
class MatchStageFixture : public MatchFixture {
protected:
    void SetUp() override {
        engine.GetScreen().SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
        Build(2, 1, 5);
        timers = std::make_shared<TimersService>(clock, loop);
        containerHolder->BindInstance<TimersService, ITimersService>(timers);
        containerHolder->BindInstance<GameplayManager>(manager);
        timers->Run();
        FuturePool::Free();
        futures.emplace(*containerHolder);
        canvas = stage.CreateRoot("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        futures.reset();
        FuturePool::Free();
        timers->Dispose();
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            RealtimeFrame(1.0f / 60.0f);
            stage.FlushDestroyed();
        }
    }

    std::shared_ptr<TimersService> timers;
    std::optional<FuturePool::ContainerScope> futures;
    EngineContext engine;
    Stage& stage = engine.GetStage();
    Node* canvas = nullptr;
};

} // namespace twinspot::test
