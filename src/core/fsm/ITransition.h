#pragma once

#include "core/events/Event.h"

namespace twinspot {

class Container;

// Something that stands between two states: the target state is entered when Finished fires.
class ITransition {
public:
    using FinishedEvent = Event<>;

    virtual ~ITransition() = default;

    virtual FinishedEvent::Sink Finished() = 0;
    virtual void Run() = 0;
    // Called when the target state reports that its preparation is done.
    virtual void OnCurrentStateReady() = 0;
    // Ends one use of the transition: forgets its Finished listeners. The transition may run again.
    virtual void Dispose() = 0;

    // Takes collaborators from the container when the machine registers the transition.
    virtual void Inject(Container& /*container*/) {}
};

} // namespace twinspot
