#pragma once

#include <memory>
#include <utility>

namespace twinspot {

// Protects callbacks that may arrive after their owner is gone (replies of outside services, posted
// work): Guard wraps a callable so that calling it does nothing once the guard was destroyed.
// Make the guard a member of the owner; main thread only.
class AliveGuard {
public:
    AliveGuard() = default;
    ~AliveGuard() { *_alive = false; }
    AliveGuard(const AliveGuard&) = delete;
    AliveGuard& operator=(const AliveGuard&) = delete;

    template <class F>
    auto Guard(F callable) const {
        return [alive = std::weak_ptr<bool>(_alive), callable = std::move(callable)](auto&&... args) mutable {
            if (auto flag = alive.lock(); flag && *flag) {
                callable(std::forward<decltype(args)>(args)...);
            }
        };
    }

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace twinspot
