/*
 * Mirrors a boolean preference in a flag and a pair of nodes; SetSetting, SetPrefs and SetOnOff
 * belong before Initialize, which uses what they set.
 */
#include "ui/settings/UISettingToggle.h"

#include "userdata/prefs/PrefsExtensions.h"

namespace twinspot {

void UISettingToggle::SetSetting(std::string settingId, bool defaultToggle) {
    _settingID = std::move(settingId);
    _defaultToggle = defaultToggle;
}

void UISettingToggle::Initialize() {
    _isOn = _prefs != nullptr ? PrefsExtensions::GetBool(*_prefs, _settingID, _defaultToggle) : _defaultToggle;
    _onOff.Show(_isOn);
}

void UISettingToggle::Switch() {
    _isOn = !_isOn;
    _onOff.Show(_isOn);
    if (_prefs != nullptr) {
        PrefsExtensions::SetBool(*_prefs, _settingID, _isOn);
    }
    // Told last, so a listener that reads the preference finds the new value.
    ToggleChanged.Invoke(_isOn);
}

} // namespace twinspot
