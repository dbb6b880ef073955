#pragma once

#include <memory>
#include <optional>

#include "core/di/Container.h"
#include "core/futures/FuturePool.h"

namespace twinspot {

class EngineFrame;
class GameLoopService;
class TimersService;

// The flow framework's per-frame services on the engine clock for the program's lifetime: the game loop
// (run by the engine frame) and the timers service, in a container that the future pool injects
// animation futures from.
class FlowServices {
public:
    explicit FlowServices(EngineFrame& frame);
    FlowServices(const FlowServices&) = delete;
    FlowServices& operator=(const FlowServices&) = delete;
    ~FlowServices();

private:
    Container _container;
    std::shared_ptr<GameLoopService> _loop;
    std::shared_ptr<TimersService> _timers;
    std::optional<FuturePool::ContainerScope> _futures;
};

} // namespace twinspot
