#pragma once

#include <stdexcept>

#include "core/easing/EasingFunction.h"
#include "core/flow/TimerFuture.h"
#include "core/utils/Vector2.h"
#include "engine/animation/AnimationTarget.h"
#include "engine/scene/Node.h"

namespace twinspot {

// Eases one 2D value of a user-interface element (Property reads and writes it) from a start to an end
// over a time on the game clock. Sets the start when run and the end when it completes; a cancelled one
// leaves the value where it is. Derived is the concrete pooled future.
template <class Derived, class Property>
class RectVectorEasingFuture : public TimerFuture {
public:
    using Ease = EasingFunction::Ease;

    Derived& Initialize(Node* element, Vector2 start, Vector2 end, Ease ease, float time) {
        _rectTransform = Ref<Node>(element);
        _start = start;
        _end = end;
        _func = EasingFunction::GetEasingFunction(ease);
        _time = time;
        return static_cast<Derived&>(*this);
    }
    // To the other element's value.
    Derived& Initialize(Node* element, const Node& other, Ease ease, float time) {
        return Initialize(element, Current(element), Property::Get(other), ease, time);
    }
    // By an offset from the current value.
    Derived& Initialize(Node* element, Vector2 offset, Ease ease, float time) {
        const Vector2 current = Current(element);
        return Initialize(element, current, current + offset, ease, time);
    }

protected:
    void OnRun() override {
        Property::Set(RequireTarget(_rectTransform), _start);
        StartTimer(_time);
    }
    void OnTimerTick(ITimer& ticking) override {
        if (_func == nullptr) {
            throw std::logic_error("animation future: no easing function");
        }
        const float t = ticking.Elapsed() / _time;
        Property::Set(RequireTarget(_rectTransform), {_func(_start.x, _end.x, t), _func(_start.y, _end.y, t)});
    }
    void OnComplete() override {
        TimerFuture::OnComplete();
        if (Node* element = _rectTransform.Get(); element != nullptr && !IsCancelled()) {
            Property::Set(*element, _end);
        }
        _rectTransform.Reset();
    }

private:
    static Vector2 Current(const Node* element) { return element != nullptr ? Property::Get(*element) : Vector2{}; }

    Ref<Node> _rectTransform;
    Vector2 _start;
    Vector2 _end;
    EasingFunction::Function _func = nullptr;
    float _time = 0.0f;
};

struct SizeDeltaProperty {
    static Vector2 Get(const Node& node) { return node.SizeDelta(); }
    static void Set(Node& node, Vector2 value) { node.SetSizeDelta(value); }
};

struct AnchoredPositionProperty {
    static Vector2 Get(const Node& node) { return node.AnchoredPosition(); }
    static void Set(Node& node, Vector2 value) { node.SetAnchoredPosition(value); }
};

struct AnchorMaxProperty {
    static Vector2 Get(const Node& node) { return node.AnchorMax(); }
    static void Set(Node& node, Vector2 value) { node.SetAnchorMax(value); }
};

// The element's size (its size delta).
class ScaleSizeEasingFuture final : public RectVectorEasingFuture<ScaleSizeEasingFuture, SizeDeltaProperty> {};
class TranslateAnchoredPositionEasingFuture final
    : public RectVectorEasingFuture<TranslateAnchoredPositionEasingFuture, AnchoredPositionProperty> {};
class ChangeAnchorMaxEasingFuture final
    : public RectVectorEasingFuture<ChangeAnchorMaxEasingFuture, AnchorMaxProperty> {};

} // namespace twinspot
