#pragma once

#include <memory>
#include <string>

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "core/futures/IFuture.h"
#include "core/utils/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace twinspot {

class Currency;
class CurrencyManager;

// A balance display: prefix, the amount in groups of three digits, postfix. A change of the currency
// pulses the text and counts the shown amount to the new balance; a change during the count restarts it
// from the amount shown.
class UICurrencyUpdater final : public ComponentOf<UICurrencyUpdater> {
public:
    struct Settings {
        std::string prefix;
        std::string postfix;
        bool autoInit = true;
        float updatingDuration = 0.5f;
        float scaleChangeDuration = 0.1f;
        float scaleUp = 1.5f;
        // The shake: length, largest offset, direction changes per second, how far (degrees) each new
        // direction may stray from the reverse of the last, whole-unit offsets, offsets fading out.
        float duration = 0.75f;
        float strength = 7.0f;
        int vibrato = 15;
        float randomness = 15.0f;
        bool snapping = true;
        bool fadeOut = true;
    };

    UICurrencyUpdater() = default;

    void SetCurrencyManager(CurrencyManager* currencies) { _currencies = currencies; }
    void SetCurrencyId(std::string currencyId) { _currencyId = std::move(currencyId); }
    void SetText(Text* text) { _text = text; }
    void SetSettings(Settings settings) { _settings = std::move(settings); }

    // Looks up the currency, shows its amount at once and follows its changes.
    void Init();
    // Switches to another currency.
    void Setup(std::string currencyId);
    void UpdateText(bool fast);
    // Shakes the display about its start position (a running shake starts over from there).
    void Shake();
    bool IsShaking() const { return _shakeLeft > 0.0f; }
    float ShownAmount() const { return _shownAmount; }
    bool IsCounting() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnUpdated(float difference);
    void Write(float amount);
    void StopAnimations();

    CurrencyManager* _currencies = nullptr;
    std::string _currencyId;
    Ref<Text> _text;
    Settings _settings;
    Fresh<Currency*> _currency;
    Fresh<Connection> _currencyUpdated;
    Fresh<float> _shownAmount;
    // The text's scale at rest, measured at the start: the pulse grows from it.
    struct Measured {
        Vector3 textScale = Vector3::One();
    };
    Fresh<Measured> _measured;
    Fresh<std::shared_ptr<IFuture>> _animation;
    Fresh<Vector2> _startPosition;
    Fresh<float> _shakeLeft;
    Fresh<float> _shakeStep;
    Fresh<float> _direction;
};

} // namespace twinspot
