/*
 * Wraps a callable of a fixed signature behind one type, so that it can be stored, copied,
 * compared and called without knowing what it is. Emplace builds the callable in the inline buffer
 * or on the heap and records a table of functions for its type; calls, copies and destruction then
 * go through that table. A null table pointer marks an empty delegate. The identity kept beside
 * the callable serves only equality and Receiver.
 */
#pragma once

#include <atomic>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace twinspot {

template <class Signature>
class Delegate;

// A callable with an identity. A delegate bound to an object and one of its member functions (or to a
// plain function) compares equal to any other delegate bound the same way, so a listener can be removed
// by building an equal one again. A delegate made from a lambda or other functor equals only its copies.
// Small callables live inline: binding a member function or a small lambda never allocates.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    // Without the first condition a non-const Delegate would match F&& better than the copy
    // constructor and be wrapped inside another delegate.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    Delegate(F&& functor) { // NOLINT(google-explicit-constructor): callables convert implicitly
        using Fn = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Fn> && std::is_function_v<std::remove_pointer_t<Fn>>) {
            SetIdentity(nullptr, &functor, sizeof(Fn));
        }
        Emplace<Fn>(std::forward<F>(functor));
    }

    // The target is kept as a raw pointer, so the object must outlive every call made through the
    // delegate or its copies.
    template <class T>
    static Delegate Bind(T* target, R (T::*method)(Args...)) {
        Delegate d;
        d.Emplace<MemberCall<T, R (T::*)(Args...)>>(MemberCall<T, R (T::*)(Args...)>{target, method});
        d.SetIdentity(target, &method, sizeof(method));
        return d;
    }

    template <class T>
    static Delegate Bind(const T* target, R (T::*method)(Args...) const) {
        Delegate d;
        d.Emplace<MemberCall<const T, R (T::*)(Args...) const>>(
            MemberCall<const T, R (T::*)(Args...) const>{target, method});
        d.SetIdentity(target, &method, sizeof(method));
        return d;
    }

    Delegate(const Delegate& other) { CopyFrom(other); }
    Delegate(Delegate&& other) noexcept { MoveFrom(std::move(other)); }
    Delegate& operator=(const Delegate& other) {
        // On self-assignment Reset would destroy the callable before it could be copied.
        if (this != &other) {
            Reset();
            CopyFrom(other);
        }
        return *this;
    }
    Delegate& operator=(Delegate&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(std::move(other));
        }
        return *this;
    }
    ~Delegate() { Reset(); }

    // Must not be called while empty, as _ops is then null. The callable runs as non-const even
    // here, so a mutable lambda keeps its changes between calls.
    R operator()(Args... args) const { return _ops->invoke(Target(), std::forward<Args>(args)...); }

    explicit operator bool() const { return _ops != nullptr; }

    // The object a member binding calls, or nullptr.
    const void* Receiver() const { return _identity.target; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (!a._ops || !b._ops) {
            return !a._ops && !b._ops;
        }
        if (a._identity.bound && b._identity.bound) {
            return a._identity.target == b._identity.target &&
                   std::memcmp(a._identity.method, b._identity.method, sizeof(a._identity.method)) == 0;
        }
        // Reached when at least one side is not bound. Copies share an instance number; 0 means
        // none was drawn and matches nothing.
        return a._identity.instance != 0 && a._identity.instance == b._identity.instance;
    }

    void Reset() {
        if (_ops) {
            // The callable must be destroyed before its memory is freed and before _ops, which
            // knows its type, is dropped.
            _ops->destroy(Target());
            if (_heap) {
                ::operator delete(_heap);
                _heap = nullptr;
            }
            _ops = nullptr;
        }
        _identity = {};
    }

private:
    static constexpr std::size_t INLINE_SIZE = 4 * sizeof(void*);

    template <class T, class M>
    struct MemberCall {
        T* target;
        M method;
        R operator()(Args... args) const { return (target->*method)(std::forward<Args>(args)...); }
    };

    // One table per callable type, in the role of virtual functions. Since copy is part of it, a
    // move-only callable does not compile.
    struct Ops {
        // The formatter (version 14) splits a pointer to a function that returns a template parameter.
        // clang-format off
        R (*invoke)(void*, Args&&...);
        // clang-format on
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from);
        void (*destroy)(void*);
        std::size_t size;
    };

    struct Identity {
        bool bound = false;
        const void* target = nullptr;
        alignas(std::max_align_t) unsigned char method[2 * sizeof(void*)] = {};
        unsigned long long instance = 0;
    };

    // The nothrow condition is what allows Delegate's moves to be noexcept: inline callables are
    // moved, while heap ones only change hands.
    template <class Fn>
    static constexpr bool FITS_INLINE = sizeof(Fn) <= INLINE_SIZE && alignof(Fn) <= alignof(std::max_align_t) &&
                                        std::is_nothrow_move_constructible_v<Fn>;

    template <class Fn>
    static const Ops* OpsFor() {
        static const Ops ops{
            [](void* fn, Args&&... args) -> R { return (*static_cast<Fn*>(fn))(std::forward<Args>(args)...); },
            [](void* to, const void* from) { new (to) Fn(*static_cast<const Fn*>(from)); },
            [](void* to, void* from) { new (to) Fn(std::move(*static_cast<Fn*>(from))); },
            [](void* fn) { static_cast<Fn*>(fn)->~Fn(); },
            sizeof(Fn),
        };
        return &ops;
    }

    // Delegates are made on worker threads too (replies, tasks): the counter is atomic.
    static unsigned long long NextInstance() {
        // Only uniqueness matters, so relaxed order is enough. Numbers start at 1, which leaves 0
        // to mean none.
        static std::atomic<unsigned long long> counter{0};
        return counter.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    // Expects an empty delegate, as nothing held before is destroyed. _heap must be set before
    // Target() is used, because Target() chooses the storage by it.
    template <class Fn, class F>
    void Emplace(F&& functor) {
        if constexpr (!FITS_INLINE<Fn>) {
            static_assert(alignof(Fn) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "over-aligned callables are not supported");
            _heap = ::operator new(sizeof(Fn));
        }
        new (Target()) Fn(std::forward<F>(functor));
        _ops = OpsFor<Fn>();
        if (!_identity.bound) {
            _identity.instance = NextInstance();
        }
    }

    void SetIdentity(const void* target, const void* method, std::size_t size) {
        _identity.bound = true;
        _identity.target = target;
        // Equality compares the whole buffer, so the bytes after a shorter pointer must be zero.
        std::memset(_identity.method, 0, sizeof(_identity.method));
        std::memcpy(_identity.method, method, size < sizeof(_identity.method) ? size : sizeof(_identity.method));
    }

    void* Target() const { return _heap ? _heap : const_cast<unsigned char*>(_inline); }

    void CopyFrom(const Delegate& other) {
        if (!other._ops) {
            return;
        }
        if (other._heap) {
            _heap = ::operator new(other._ops->size);
        }
        other._ops->copy(Target(), other.Target());
        _ops = other._ops;
        _identity = other._identity;
    }

    // Expects this delegate to be empty and leaves other empty. A heap block is taken over
    // untouched; an inline callable is moved and its remains destroyed here, because other no
    // longer has the table to do it.
    void MoveFrom(Delegate&& other) {
        if (!other._ops) {
            return;
        }
        if (other._heap) {
            _heap = std::exchange(other._heap, nullptr);
        } else {
            other._ops->move(Target(), other.Target());
            other._ops->destroy(other.Target());
        }
        _ops = std::exchange(other._ops, nullptr);
        _identity = std::exchange(other._identity, {});
    }

    alignas(std::max_align_t) unsigned char _inline[INLINE_SIZE] = {};
    void* _heap = nullptr;
    const Ops* _ops = nullptr;
    Identity _identity;
};

} // namespace twinspot
