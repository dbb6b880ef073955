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
void GameLoopService::Add(std::vector<Entry<L>>& list, const std::shared_ptr<IGameLoopListener>& listener) {
    if (auto* target = dynamic_cast<L*>(listener.get())) {
        list.push_back(Entry<L>{listener, target});
    }
}

template <class L>
void GameLoopService::RemoveFirst(std::vector<Entry<L>>& list, const IGameLoopListener& listener) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].listener.get() == &listener) {
            RemoveAt(list, i);
            return;
        }
    }
}

template <class L>
void GameLoopService::RemoveAt(std::vector<Entry<L>>& list, std::size_t index) {
    // Moved out before the erase: releasing a listener may run its destructor, which may call back here.
    std::shared_ptr<IGameLoopListener> leaving = std::move(list[index].listener);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    if (_passDepth > 0) {
        _leftDuringPass.push_back(std::move(leaving));
    }
}

void GameLoopService::RunFrame() {
    ++_passDepth;
    UpdateListeners<IUpdateListener, &IUpdateListener::Update>(_updateListeners, _clock.DeltaTime());
    UpdateListeners<IUpdateRealtimeListener, &IUpdateRealtimeListener::UpdateRealtime>(_updateRealtimeListeners,
                                                                                       _clock.UnscaledDeltaTime());
    --_passDepth;
    ReleaseAfterPass();
}

template <class L, void (L::*Update)(float)>
void GameLoopService::UpdateListeners(std::vector<Entry<L>>& list, float deltaTime) {
    std::size_t index = 0;
    while (index < list.size()) {
        if (list[index].listener->IsDisposed()) {
            RemoveAt(list, index); // the entry moved into its place is visited next
            continue;
        }
        L* target = list[index].target;
        try {
            (target->*Update)(deltaTime);
        } catch (...) {
            LogListenerFailure();
        }
        ++index;
    }
}

void GameLoopService::ReleaseAfterPass() {
    if (_passDepth == 0 && !_leftDuringPass.empty()) {
        // Swapped out first: a destructor that runs a frame must not add to the vector being cleared.
        std::swap(_leftDuringPass, _releasing);
        _releasing.clear();
    }
}

void GameLoopService::Dispose() {
    if (IsDisposed()) {
        return;
    }
    while (!_updateListeners.empty()) {
        RemoveAt(_updateListeners, _updateListeners.size() - 1);
    }
    DisposableObject::Dispose();
}

} // namespace twinspot
