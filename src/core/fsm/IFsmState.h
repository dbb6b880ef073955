#pragma once

#include "core/events/Event.h"

#include <typeindex>

namespace twinspot {

class Container;
class Fsm;

// A state of an Fsm, registered under the key its Type gives.
class IFsmState {
public:
    using ReadyEvent = Event<>;

    virtual ~IFsmState() = default;

    virtual std::type_index Type() const = 0;
    virtual ReadyEvent::Sink Ready() = 0;
    virtual bool IsReady() const = 0;
    virtual void Prepare() = 0;
    virtual void Initialize(Fsm& manager) = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;

    // Takes collaborators from the container when the machine registers the state; nothing by default.
    virtual void Inject(Container& /*container*/) {}
};

} // namespace twinspot
