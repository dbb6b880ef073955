#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/Vector2.h"
#include "engine/frame/KeyCode.h"
#include "engine/math/Vector3.h"

namespace twinspot {

enum class TouchPhase {
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled
};

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Pointer, touch and keyboard state of one engine's current frame. Backends queue raw events (screen pixels,
// origin bottom-left, y up) as they arrive; BeginFrame turns the queue into this frame's state.
// The mouse is the primary pointer and the first touch. A drag with ctrl held, or a queued pinch, is a
// two-finger pinch around the cursor (the press point for ctrl + drag). The wheel is input of its own
// (MouseScrollDelta): a map scrolls with it, a zoom reads it as steps.
class Input {
public:
    static constexpr float PINCH_BASE_HALF_SPAN = 100.0f;

    // Raw events from the backend.
    void QueuePointerDown(Vector2 position);
    void QueuePointerMove(Vector2 position);
    void QueuePointerUp(Vector2 position);
    // Wheel notches (positive: turned away from the user).
    void QueueWheel(float notches);
    // A pinch whose finger distance changes by pixels (positive spreads).
    void QueuePinch(float pixels);
    void QueueKey(KeyCode key, bool down);
    void QueueText(std::string_view utf8);
    void SetCtrlHeld(bool held) { _ctrlHeld = held; }

    // Applies the queued events: the state below then describes this frame.
    void BeginFrame();
    // Forgets everything (a new run or a test).
    void Reset();

    // Primary pointer (mouse button 0 or the first touch).
    bool GetMouseButtonDown(int button) const { return button == 0 && _pressedThisFrame; }
    bool GetMouseButton(int button) const { return button == 0 && _held; }
    bool GetMouseButtonUp(int button) const { return button == 0 && _releasedThisFrame; }
    Vector3 MousePosition() const { return Vector3(_position); }
    Vector2 PointerPosition() const { return _position; }
    Vector2 PointerDelta() const { return _pointerDelta; }
    // Wheel notches turned this frame.
    Vector2 MouseScrollDelta() const { return {0.0f, _wheel}; }

    int TouchCount() const { return _touchCount; }
    const Touch& GetTouch(int index) const { return _touches[static_cast<std::size_t>(index)]; }

    bool GetKeyDown(KeyCode key) const { return Flag(_keysDown, key); }
    bool GetKey(KeyCode key) const { return Flag(_keysHeld, key); }
    bool GetKeyUp(KeyCode key) const { return Flag(_keysUp, key); }
    bool AnyKeyDown() const { return _anyKeyDown; }
    // Text typed this frame (UTF-8).
    const std::string& InputString() const { return _text; }

private:
    enum class EventType {
        Down,
        Move,
        Up,
        Wheel,
        Pinch,
        KeyDown,
        KeyUp,
        Text
    };
    struct RawEvent {
        EventType type;
        Vector2 position;
        float amount;
        KeyCode key;
        std::size_t textOffset;
        std::size_t textLength;
    };

    static bool Flag(const std::array<bool, KEY_CODE_COUNT>& flags, KeyCode key) {
        const int code = static_cast<int>(key);
        return code > 0 && code < KEY_CODE_COUNT && flags[static_cast<std::size_t>(code)];
    }
    void BuildTouches(Vector2 previous, bool moved);

    std::vector<RawEvent> _queue;
    std::string _queuedText;

    Vector2 _position{};
    Vector2 _pointerDelta{};
    Vector2 _pressPosition{};
    bool _held = false;
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;
    float _wheel = 0.0f;
    float _pinch = 0.0f;
    bool _ctrlHeld = false;
    bool _ctrlPinching = false;
    std::array<Touch, 2> _touches{};
    int _touchCount = 0;
    std::array<bool, KEY_CODE_COUNT> _keysDown{};
    std::array<bool, KEY_CODE_COUNT> _keysHeld{};
    std::array<bool, KEY_CODE_COUNT> _keysUp{};
    bool _anyKeyDown = false;
    std::string _text;
};

} // namespace twinspot
