#pragma once

#include "core/fsm/ITransition.h"

namespace twinspot {

// Base of transitions. By default Run finishes at once; a transition that waits (for an animation, or
// for the target state to be ready) overrides Run and OnCurrentStateReady and calls NotifyFinished.
class FsmTransition : public ITransition {
public:
    FinishedEvent::Sink Finished() override { return _finished; }
    void Dispose() override { _finished.Clear(); }
    void Run() override { NotifyFinished(); }

protected:
    void NotifyFinished() { _finished.Invoke(); }

private:
    FinishedEvent _finished;
};

} // namespace twinspot
