#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "gameplay/states/screens/IVibration.h"

namespace twinspot {

class Container;
class PlayerPrefs;

// Short haptic pulses behind the switch stored as the preference "IsVibrationOn" (1 or 0, on by
// default). The pulses go to the device's vibrator, which only the phone builds have: without one
// (the desktop) nothing vibrates, while the switch and its listeners work the same.
class VibrationManager final : public ComponentOf<VibrationManager>, public IVibration {
public:
    static constexpr std::string_view IS_ON_STR = "IsVibrationOn";
    static constexpr float DEFAULT_PEEK_COOLDOWN = 0.1f;
    static constexpr std::int32_t POP_MILLISECONDS = 100;
    static constexpr std::int32_t PEEK_MILLISECONDS = 8;
    static constexpr float NOPE_SECOND_PEEK_DELAY = 0.3f;

    using Vibrator = std::function<void(std::int32_t milliseconds)>;

    VibrationManager() = default;

    void Inject(Container& container);
    void SetPrefs(PlayerPrefs* prefs) { _prefs = prefs; }
    void SetVibrator(Vibrator vibrator) { _vibrator = std::move(vibrator); }
    void SetPeekCooldown(float seconds) { _peekCooldown = seconds; }

    // Reads the switch. Once; Awake calls it.
    void Setup();

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { on ? Unmute() : Mute(); }
    void Mute();
    void Unmute();
    void Switch() { SetIsOn(!_isOn); }

    void VibratePop();
    void VibratePeek() override;
    // A peek, at most once per cooldown of game time.
    void VibratePeekTimeout();
    // A peek, and a second one 0.3 seconds of game time later.
    void VibrateNope();

    Event<> MuteChanged;

protected:
    void Awake() override { Setup(); }
    void Update() override;

private:
    void Vibrate(std::int32_t milliseconds);
    void Store(bool on);

    Fresh<bool, true> _isOn;
    Fresh<std::optional<double>> _lastPeekTimestamp;
    float _peekCooldown = DEFAULT_PEEK_COOLDOWN;
    Fresh<std::optional<double>> _secondPeekAt;
    PlayerPrefs* _prefs = nullptr;
    Vibrator _vibrator;
    Fresh<bool> _setUp;
};

} // namespace twinspot
