#include "core/loop/GameLoopService.h"

#include <exception>

#include "core/log/Log.h"

namespace twinspot {
namespace {

constexpr const char* COMPONENT = "GameLoopService";

void LogListenerFailure() {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error(COMPONENT, error.what());
    } catch (...) {
        Log::Error(COMPONENT, "a listener threw an exception that is not a std::exception");
    }
}

} // namespace

void GameLoopService::Register(std::shared_ptr<IGameLoopListener> listener) {
    if (!listener) {
        return;
    }
    Add(_updateListeners, listener);
    Add(_updateRealtimeListeners, listener);
}

void GameLoopService::Unregister(const IGameLoopListener& listener) {
    RemoveFirst(_updateListeners, listener);
    RemoveFirst(_updateRealtimeListeners, listener);
}

template <class L>
void GameLoopService::Add(List<L>& list, const std::shared_ptr<IGameLoopListener>& listener) {
    auto* target = dynamic_cast<L*>(listener.get());
    if (!target) {
        return;
    }
    list.entries.push_back({listener, target});
    ++list.live;
    const std::uint64_t key = Key(*listener);
    const std::size_t* count = list.registrations.Find(key);
    list.registrations.Set(key, count ? *count + 1 : 1);
}

template <class L>
void GameLoopService::RemoveFirst(List<L>& list, const IGameLoopListener& listener) {
    const std::size_t* count = list.registrations.Find(Key(listener));
    if (!count) {
        return;
    }
    // A listener leaving from its own update, registered once, stands where the pass is.
    const std::size_t at = list.passIndex;
    std::size_t index = 0;
    if (*count == 1 && at < list.entries.size() && list.entries[at].listener.get() == &listener) {
        index = at;
    } else {
        while (list.entries[index].listener.get() != &listener) {
            ++index; // registered, so found before the end
        }
    }
    RemoveAt(list, index, true);
    if (!_inPass && list.entries.size() > 2 * list.live + 16) {
        CloseHoles(list); // no frame is closing them: keep the holes bounded
    }
}

// Makes the entry a hole. `shifts`: the removal stands for an immediate one, which moves the later
// entries down; when that happens at or before the entry being updated, the pass passes over one.
template <class L>
void GameLoopService::RemoveAt(List<L>& list, std::size_t index, bool shifts) {
    std::shared_ptr<IGameLoopListener> leaving = std::move(list.entries[index].listener);
    list.entries[index].target = nullptr;
    --list.live;
    const std::uint64_t key = Key(*leaving);
    if (const std::size_t* count = list.registrations.Find(key); count && *count > 1) {
        list.registrations.Set(key, *count - 1);
    } else {
        list.registrations.Erase(key);
    }
    if (shifts && list.passIndex != NO_PASS && index <= list.passIndex) {
        ++list.skips;
    }
    if (_inPass) {
        _leftDuringPass.push_back(std::move(leaving));
    }
    // Outside a pass `leaving` is released here, after the list is consistent again: its destructor may
    // call back into the loop.
}

void GameLoopService::RunFrame() {
    if (_inPass) {
        Log::Error(COMPONENT, "RunFrame called from inside a frame; ignored");
        return;
    }
    _inPass = true;
    UpdateListeners<IUpdateListener, &IUpdateListener::Update>(_updateListeners, _clock.DeltaTime());
    UpdateListeners<IUpdateRealtimeListener, &IUpdateRealtimeListener::UpdateRealtime>(_updateRealtimeListeners,
                                                                                       _clock.UnscaledDeltaTime());
    CloseHoles(_updateListeners);
    CloseHoles(_updateRealtimeListeners);
    _inPass = false;
    ReleaseAfterPass();
}

template <class L, void (L::*Update)(float)>
void GameLoopService::UpdateListeners(List<L>& list, float deltaTime) {
    list.skips = 0;
    // The count is read again before every step: entries added during the pass are updated in it.
    for (std::size_t index = 0; index < list.entries.size(); ++index) {
        list.passIndex = index;
        if (!list.entries[index].listener) {
            continue; // a hole: not an entry of the list any more
        }
        if (list.skips > 0) {
            --list.skips; // shifted past by a removal
            continue;
        }
        if (list.entries[index].listener->IsDisposed()) {
            RemoveAt(list, index, false); // the next entry is visited next
            continue;
        }
        L* target = list.entries[index].target;
        try {
            (target->*Update)(deltaTime);
        } catch (...) {
            LogListenerFailure();
        }
    }
    list.passIndex = NO_PASS;
    list.skips = 0;
}

template <class L>
void GameLoopService::CloseHoles(List<L>& list) {
    if (list.entries.size() != list.live) {
        std::erase_if(list.entries, [](const auto& entry) { return !entry.listener; });
    }
}

void GameLoopService::ReleaseAfterPass() {
    if (!_leftDuringPass.empty()) {
        // Swapped out first: a destructor that runs a frame or leaves must not touch the vector being
        // cleared.
        std::swap(_leftDuringPass, _releasing);
        _releasing.clear();
    }
}

void GameLoopService::Dispose() {
    if (IsDisposed()) {
        return;
    }
    for (std::size_t i = _updateListeners.entries.size(); i-- > 0;) {
        if (_updateListeners.entries[i].listener) {
            RemoveAt(_updateListeners, i, false);
        }
    }
    if (!_inPass) {
        CloseHoles(_updateListeners);
    }
    DisposableObject::Dispose();
}

} // namespace twinspot
