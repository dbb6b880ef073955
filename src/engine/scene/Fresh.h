#pragma once

#include <type_traits>
#include <utility>

#include "engine/scene/CloneMap.h"

namespace twinspot {

// A member that Instantiate's copies do not take: in the copy of a component made while a subtree is
// cloned, the member starts as in a new component. Components mark their running state with it
// (listeners, subscriptions, running animations, what a match put there), so that the compiler's copy
// takes the scene data and nothing else. Any other copy or move is an ordinary one, so that a Fresh
// member is used exactly like a T (`auto done = std::move(_callback);` moves the callback out). A T that
// cannot be copied starts anew in every copy. A scalar may name its start value (Fresh<int, -1>); state
// of class type whose start is not its default belongs in a struct with default member values.
template <class T, auto... START>
class Fresh;

// A class member: a T itself.
template <class T>
requires std::is_class_v<T>
class Fresh<T> : public T {
public:
    Fresh() : T() {}
    Fresh(const Fresh& other) requires std::is_copy_constructible_v<T>
        : T(CloneMap::IsRecording() ? T() : T(static_cast<const T&>(other))) {}
    Fresh(const Fresh&) requires(!std::is_copy_constructible_v<T>)
        : T() {}
    Fresh(Fresh&& other) noexcept(std::is_nothrow_move_constructible_v<T>) requires std::is_move_constructible_v<T>
        : T(static_cast<T&&>(other)) {}
    Fresh& operator=(const Fresh&) = delete;
    using T::operator=;
};

// A scalar member (a flag, a count, a token, a pointer): starts as START, or zero.
template <class T, auto... START>
requires(!std::is_class_v<T> && sizeof...(START) <= 1) class Fresh<T, START...> {
public:
    Fresh() = default;
    Fresh(const Fresh& other) : _value(CloneMap::IsRecording() ? T{START...} : other._value) {}
    Fresh& operator=(const Fresh&) = delete;
    Fresh& operator=(T value) {
        _value = value;
        return *this;
    }
    // Compound assignments do not reach a T through the conversion below.
    Fresh& operator+=(T value) {
        _value += value;
        return *this;
    }
    Fresh& operator-=(T value) {
        _value -= value;
        return *this;
    }

    operator T&() { return _value; } // NOLINT: implicit, used as a T
    operator const T&() const { return _value; } // NOLINT: implicit
    T operator->() const
        requires std::is_pointer_v<T> {
        return _value;
    }

private:
    T _value{START...};
};

} // namespace twinspot
