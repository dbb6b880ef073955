#pragma once

#include "core/fsm/IFsmState.h"

namespace twinspot {

// Base of plain states. A state is keyed by its own class; Enter and Exit are its work. Prepare marks
// the state ready at once; a state that prepares asynchronously overrides it and calls NotifyReady
// when done.
class FsmState : public IFsmState {
public:
    ReadyEvent::Sink Ready() override { return _ready; }
    bool IsReady() const override { return _isReady; }
    void Initialize(Fsm& manager) override { fsm = &manager; }
    std::type_index Type() const override { return typeid(*this); }
    void Prepare() override { _isReady = true; }

protected:
    void SetReady(bool ready) { _isReady = ready; }
    void NotifyReady() { _ready.Invoke(); }

    Fsm* fsm = nullptr; // the owning machine, set by Initialize

private:
    ReadyEvent _ready;
    bool _isReady = false;
};

} // namespace twinspot
