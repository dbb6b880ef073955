/*
 * Puts the game loop and the timers on the engine clock and hooks the loop into the engine frame.
 * Teardown runs the other way: futures first, then the timers, then the loop the timers were
 * created on.
 */
#include "app/FlowServices.h"

#include "core/loop/GameLoopService.h"
#include "core/timers/TimersService.h"
#include "engine/frame/EngineClock.h"
#include "engine/frame/EngineFrame.h"

namespace twinspot {

FlowServices::FlowServices(EngineFrame& frame)
    : _loop(std::make_shared<GameLoopService>(Time::Clock())),
      _timers(std::make_shared<TimersService>(Time::Clock(), _loop)) {
    _container.BindInstance<GameLoopService>(_loop);
    _container.BindInstance<TimersService, ITimersService>(_timers);
    _timers->Run();
    FuturePool::Free();
    _futures.emplace(_container);
    frame.AddFrameCall(EngineFrame::FrameCall::Bind(_loop.get(), &GameLoopService::RunFrame));
}

FlowServices::~FlowServices() {
    _futures.reset();
    FuturePool::Free();
    _timers->Dispose();
    _loop->Dispose();
}

} // namespace twinspot
