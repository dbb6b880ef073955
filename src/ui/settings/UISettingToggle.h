#pragma once

#include <string>

#include "core/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "services/audio/OnOffNodes.h"

namespace twinspot {

class PlayerPrefs;

// An on/off switch kept in a boolean preference: shows the on or the off object for the stored value
// (the default while nothing is stored); switching flips it, shows it, stores it and tells
// ToggleChanged the new value.
class UISettingToggle final : public ComponentOf<UISettingToggle> {
public:
    UISettingToggle() = default;

    void SetSetting(std::string settingId, bool defaultToggle);
    void SetPrefs(PlayerPrefs* prefs) { _prefs = prefs; }
    void SetOnOff(Node* on, Node* off) { _onOff.Set(on, off); }

    // Reads the preference and shows it.
    void Initialize();
    void Switch();
    bool IsOn() const { return _isOn; }

    Event<bool> ToggleChanged;

private:
    std::string _settingID;
    bool _defaultToggle = true;
    PlayerPrefs* _prefs = nullptr;
    OnOffNodes _onOff;
    Fresh<bool> _isOn;
};

} // namespace twinspot
