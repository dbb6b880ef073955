#pragma once

#include <memory>
#include <string>

#include "core/events/Event.h"
#include "core/futures/IFuture.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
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
    };

    UICurrencyUpdater() = default;
    // A copy takes the settings, not the subscription or the running count.
    UICurrencyUpdater(const UICurrencyUpdater& other);

    void SetCurrencyManager(CurrencyManager* currencies) { _currencies = currencies; }
    void SetCurrencyId(std::string currencyId) { _currencyId = std::move(currencyId); }
    void SetText(Text* text) { _text = text; }
    void SetSettings(Settings settings) { _settings = std::move(settings); }

    // Looks up the currency, shows its amount at once and follows its changes.
    void Init();
    // Switches to another currency.
    void Setup(std::string currencyId);
    void UpdateText(bool fast);
    float ShownAmount() const { return _shownAmount; }
    bool IsCounting() const;

    void RemapReferences(const CloneMap& map) override;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnUpdated(float difference);
    void Write(float amount);
    void StopAnimations();
    void Unsubscribe();

    CurrencyManager* _currencies = nullptr;
    std::string _currencyId;
    Ref<Text> _text;
    Settings _settings;
    Currency* _currency = nullptr;
    EventToken _updatedToken = 0;
    float _shownAmount = 0.0f;
    Vector3 _textScale = Vector3::One();
    std::shared_ptr<IFuture> _animation;
};

} // namespace twinspot
