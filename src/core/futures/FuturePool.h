#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/di/Container.h"
#include "core/futures/IFuture.h"
#include "core/types/TypeName.h"

namespace twinspot {

// Keeps finished futures for reuse, one FIFO queue per exact concrete type.
//
// Take<T>() hands out the oldest idle T, reset with Reuse(), or a new T that the lent container injects
// (its Inject(Container&) is called when it declares one; a T that declares one cannot be made without
// a container). The owner of a container lends it with a ContainerScope for as long as it lives.
// Either way the future gets a fresh Finalized registration that puts it back into its queue once it
// ends, completed or cancelled; being made at Take, it runs before the Finalized listeners the caller
// adds. The caller initialises the future and runs it; once it ended it may be
// handed to someone else at any time, so its holder must not use it afterwards. A taken future that
// never runs and is never cancelled never comes back. The queues are unbounded and keep their storage:
// in steady use taking and returning allocate nothing. Main thread only: a pooled future must end on
// the main thread.
class FuturePool {
public:
    // Lends the pool a container that injects the futures it makes, for the scope's lifetime; the one
    // lent before comes back when the scope ends. Scopes end in the reverse order of their making.
    class ContainerScope {
    public:
        explicit ContainerScope(Container& container) : _previous(_container) { _container = &container; }
        ~ContainerScope() { _container = _previous; }
        ContainerScope(const ContainerScope&) = delete;
        ContainerScope& operator=(const ContainerScope&) = delete;

    private:
        Container* _previous;
    };

    template <class T>
    static std::shared_ptr<T> Take() {
        static_assert(std::is_base_of_v<IFuture, T>, "the pool keeps futures");
        Queue& queue = QueueFor<T>();
        std::shared_ptr<T> future;
        if (queue.Empty()) {
            future = std::make_shared<T>();
            Inject(*future);
        } else {
            future = IFuture::StaticCast<T>(queue.Pop());
            future->Reuse();
        }
        future->AddListenerOnFinalize(IFuture::Listener(&Return<T>));
        return future;
    }

    // Drops every idle future of every type.
    static void Free();

    // Idle futures of exactly T.
    template <class T>
    static std::size_t IdleCount() {
        return QueueFor<T>().Size();
    }

private:
    // A ring buffer: pushing and popping in steady state reuses its storage.
    class Queue {
    public:
        bool Empty() const { return _count == 0; }
        std::size_t Size() const { return _count; }
        void Push(std::shared_ptr<IFuture> future);
        std::shared_ptr<IFuture> Pop();
        void Clear();

    private:
        std::vector<std::shared_ptr<IFuture>> _slots;
        std::size_t _head = 0;
        std::size_t _count = 0;
    };

    template <class T>
    static Queue& QueueFor() {
        static Queue& queue = Register();
        return queue;
    }

    template <class T>
    static void Return(IFuture& future) {
        QueueFor<T>().Push(future.shared_from_this());
    }

    template <class T>
    static void Inject(T& future) {
        if (_container) {
            _container->Inject(future);
        } else if constexpr (Injectable<T>) {
            throw std::logic_error("FuturePool: no container is set to inject a new " + TypeName<T>());
        }
    }

    // A new queue that lives as long as the process, so that Take can cache it per type.
    static Queue& Register();
    static std::vector<std::unique_ptr<Queue>>& Queues();

    static inline Container* _container = nullptr;
};

} // namespace twinspot
