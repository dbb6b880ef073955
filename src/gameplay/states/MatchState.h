#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "core/fsm/FsmState.h"

namespace twinspot {

// Base of the match states. Screens answer the states through callbacks that may come late: after the
// state was left, or after the machine and its states are gone. WhileEntered wraps such a callback so
// that it runs only while the state is still in the entry that made it.
class MatchState : public FsmState {
public:
    void Enter() final {
        ++*_entry;
        _entered = true;
        OnEnter();
    }
    void Exit() final {
        _entered = false;
        ++*_entry;
        OnExit();
    }

protected:
    virtual void OnEnter() = 0;
    virtual void OnExit() {}

    template <class F>
    auto WhileEntered(F callable) {
        return [entry = std::weak_ptr<std::uint64_t>(_entry), current = *_entry,
                callable = std::move(callable)](auto&&... args) mutable {
            if (const auto live = entry.lock(); live && *live == current) {
                callable(std::forward<decltype(args)>(args)...);
            }
        };
    }

    bool Entered() const { return _entered; }

private:
    // Counts entries and exits; shared with the callbacks so that they can tell when it moved on or
    // the state is gone.
    std::shared_ptr<std::uint64_t> _entry = std::make_shared<std::uint64_t>(0);
    bool _entered = false;
};

} // namespace twinspot
