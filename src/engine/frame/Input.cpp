/*
 * Gathers raw events in a queue and turns them into the state of one frame. BeginFrame clears what
 * lasts a single frame, replays the queue in order of arrival, then lets BuildTouches derive the
 * touches from the result. Held keys, the held pointer and its position carry over from frame to
 * frame.
 */
#include "engine/frame/Input.h"

#include <algorithm>

namespace twinspot {

void Input::QueuePointerDown(Vector2 position) { _queue.push_back({EventType::Down, position, 0.0f, KeyCode::None, 0, 0}); }
void Input::QueuePointerMove(Vector2 position) { _queue.push_back({EventType::Move, position, 0.0f, KeyCode::None, 0, 0}); }
void Input::QueuePointerUp(Vector2 position) { _queue.push_back({EventType::Up, position, 0.0f, KeyCode::None, 0, 0}); }
void Input::QueueWheel(float notches) { _queue.push_back({EventType::Wheel, {}, notches, KeyCode::None, 0, 0}); }
void Input::QueuePinch(float pixels) { _queue.push_back({EventType::Pinch, {}, pixels, KeyCode::None, 0, 0}); }

void Input::QueueKey(KeyCode key, bool down) {
    _queue.push_back({down ? EventType::KeyDown : EventType::KeyUp, {}, 0.0f, key, 0, 0});
}

void Input::QueueText(std::string_view utf8) {
    // The offset is taken before the text is appended: "ab" and then "c" get offsets 0 and 2,
    // counted in bytes.
    _queue.push_back({EventType::Text, {}, 0.0f, KeyCode::None, _queuedText.size(), utf8.size()});
    _queuedText.append(utf8);
}

void Input::BeginFrame() {
    // Kept from before the replay, so the delta covers all of the frame's events together.
    const Vector2 previous = _position;
    const bool wasHeld = _held;
    _pressedThisFrame = false;
    _releasedThisFrame = false;
    _wheel = 0.0f;
    _pinch = 0.0f;
    _anyKeyDown = false;
    _text.clear();
    _keysDown.fill(false);
    _keysUp.fill(false);
    bool moved = false;
    for (const auto& e : _queue) {
        const auto code = static_cast<std::size_t>(e.key);
        switch (e.type) {
        case EventType::Down:
            // Remembers a change of position even if a later event brings the pointer back to
            // where it began.
            moved = moved || !(e.position == _position);
            _position = e.position;
            _pressPosition = e.position;
            _held = true;
            _pressedThisFrame = true;
            break;
        case EventType::Move:
            moved = moved || !(e.position == _position);
            _position = e.position;
            break;
        case EventType::Up:
            moved = moved || !(e.position == _position);
            _position = e.position;
            _held = false;
            // An Up counts only if the pointer was held as the frame began or went down during it.
            // A press and release within one frame therefore sets both flags, while a stray Up
            // sets neither.
            _releasedThisFrame = _releasedThisFrame || wasHeld || _pressedThisFrame;
            break;
        case EventType::Wheel:
            _wheel += e.amount;
            break;
        case EventType::Pinch:
            _pinch += e.amount;
            break;
        case EventType::KeyDown:
            // Code 0 is KeyCode::None, and codes beyond the table would index out of bounds.
            if (code > 0 && code < _keysDown.size()) {
                // A repeated KeyDown for a key that is already held does not count as a new press,
                // but a press already recorded this frame stays.
                _keysDown[code] = !_keysHeld[code] || _keysDown[code];
                _keysHeld[code] = true;
                _anyKeyDown = true;
            }
            break;
        case EventType::KeyUp:
            if (code > 0 && code < _keysUp.size()) {
                _keysUp[code] = _keysHeld[code];
                _keysHeld[code] = false;
            }
            break;
        case EventType::Text:
            _text.append(_queuedText, e.textOffset, e.textLength);
            break;
        }
    }
    // Cleared only after the replay, as Text events point into _queuedText.
    _queue.clear();
    _queuedText.clear();
    _pointerDelta = _position - previous;
    BuildTouches(previous, moved);
}

void Input::BuildTouches(Vector2 previous, bool moved) {
    _touchCount = 0;
    if (_pinch != 0.0f) {
        // Two fingers on either side of the cursor whose distance changes by the pinch this frame.
        const float before = PINCH_BASE_HALF_SPAN;
        // A pinch of 40 moves each finger from 100 to 120 pixels off the cursor, so their distance
        // grows from 200 to 240. The floor of 1 keeps a strong inward pinch from swapping the
        // fingers.
        const float after = std::max(1.0f, PINCH_BASE_HALF_SPAN + _pinch * 0.5f);
        _touches[0] = {0, {_position.x - after, _position.y}, {before - after, 0.0f}, TouchPhase::Moved};
        _touches[1] = {1, {_position.x + after, _position.y}, {after - before, 0.0f}, TouchPhase::Moved};
        _touchCount = 2;
        return;
    }
    const bool active = _held || _pressedThisFrame || _releasedThisFrame;
    if (!active) {
        _ctrlPinching = false;
        return;
    }
    TouchPhase phase = TouchPhase::Stationary;
    if (_releasedThisFrame) {
        phase = TouchPhase::Ended;
    } else if (_pressedThisFrame) {
        phase = TouchPhase::Began;
    } else if (moved) {
        phase = TouchPhase::Moved;
    }
    // The jump to the press point is not a drag, so a press starts with no delta.
    const Vector2 delta = _pressedThisFrame ? Vector2{} : _position - previous;
    _touches[0] = {0, _position, delta, phase};
    _touchCount = 1;
    if (_pressedThisFrame) {
        // Sampled at the press only, so ctrl changing during the drag does not alter the gesture.
        _ctrlPinching = _ctrlHeld;
    }
    if (_ctrlPinching) {
        // The second finger mirrors the cursor about the press point.
        const Vector2 mirrored = _pressPosition * 2.0f - _position;
        // Pressed at x 100 and now at 130, the second finger is at 70 and moves the opposite way.
        _touches[1] = {1, mirrored, delta * -1.0f, phase};
        _touchCount = 2;
    }
}

void Input::Reset() { *this = Input{}; }

} // namespace twinspot
