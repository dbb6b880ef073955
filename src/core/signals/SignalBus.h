#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "core/events/Event.h"
#include "core/log/Log.h"
#include "core/types/TypeName.h"

namespace twinspot {

// Synchronous bus of plain signal structs. A signal type must be declared before it is subscribed to
// or fired; using an undeclared one logs an error and delivers nothing. Handlers run inside Fire, in
// subscription order, and may subscribe or unsubscribe (themselves or others) while it runs.
// Subscribe returns a Connection that unsubscribes when it is destroyed; it may outlive the bus.
// A scene's bus has the application's bus as parent: signals declared there are used through it.
class SignalBus {
public:
    explicit SignalBus(SignalBus* parent = nullptr) : _parent(parent) {}
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    template <class T>
    void Declare() {
        _channels.try_emplace(std::type_index(typeid(T)), std::make_unique<Channel<T>>());
    }

    template <class T>
    bool IsDeclared() const {
        return FindChannel<T>() != nullptr;
    }

    // An empty connection when the signal is undeclared.
    template <class T>
    Connection Subscribe(Delegate<void(const T&)> handler) {
        auto* channel = ChannelOrError<T>("subscribe to");
        return channel ? channel->event.Add(std::move(handler)) : Connection();
    }

    template <class T, class Owner>
    Connection Subscribe(Owner* owner, void (Owner::*method)(const T&)) {
        return Subscribe<T>(Delegate<void(const T&)>::Bind(owner, method));
    }

    template <class T>
    bool Unsubscribe(EventToken token) {
        auto* channel = ChannelOrError<T>("unsubscribe from");
        return channel && channel->event.Remove(token);
    }

    template <class T, class Owner>
    bool Unsubscribe(Owner* owner, void (Owner::*method)(const T&)) {
        auto* channel = ChannelOrError<T>("unsubscribe from");
        return channel && channel->event.Remove(Delegate<void(const T&)>::Bind(owner, method));
    }

    template <class T>
    void Fire(const T& signal) {
        if (auto* channel = ChannelOrError<T>("fire")) {
            channel->event.Invoke(signal);
        }
    }

    template <class T>
    std::size_t SubscriberCount() const {
        auto* channel = FindChannel<T>();
        return channel ? channel->event.Count() : 0;
    }

private:
    struct ChannelBase {
        virtual ~ChannelBase() = default;
    };
    template <class T>
    struct Channel final : ChannelBase {
        Event<const T&> event;
    };

    template <class T>
    Channel<T>* FindChannel() const {
        for (const SignalBus* bus = this; bus != nullptr; bus = bus->_parent) {
            if (auto it = bus->_channels.find(std::type_index(typeid(T))); it != bus->_channels.end()) {
                return static_cast<Channel<T>*>(it->second.get());
            }
        }
        return nullptr;
    }

    template <class T>
    Channel<T>* ChannelOrError(const char* action) const {
        auto* channel = FindChannel<T>();
        if (!channel) {
            Log::Error("SignalBus", std::string("cannot ") + action + " undeclared signal " + TypeName<T>());
        }
        return channel;
    }

    SignalBus* _parent;
    std::unordered_map<std::type_index, std::unique_ptr<ChannelBase>> _channels;
};

} // namespace twinspot
