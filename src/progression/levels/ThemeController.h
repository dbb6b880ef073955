#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "gameplay/states/screens/IThemeMusic.h"

namespace twinspot {

class AudioManager;
class AudioMixerGroup;
class AudioPlayer;

// The map and match music. Switching fades the playing theme out (the player goes back after 1.1 s),
// waits 1 s, then fades the new theme in from silence over 0.5 s on a managed player routed through the
// theme's mixer group. A switch asked for while another waits replaces it. The map theme starts when
// the component starts.
class ThemeController final : public ComponentOf<ThemeController>, public IThemeMusic {
public:
    static constexpr std::string_view MENU_THEME = "menu-theme";
    static constexpr std::string_view GAMEPLAY_THEME = "gameplay-theme";
    static constexpr float FADE_IN_SECONDS = 0.5f;
    static constexpr float FADE_OUT_SECONDS = 1.0f;
    static constexpr float DELETE_AFTER_SECONDS = 1.1f;
    static constexpr float SWITCH_WAIT_SECONDS = 1.0f;

    ThemeController() = default;

    void SetAudioManager(AudioManager* manager) { _audioManager = manager; }
    // The output channel of a theme (none: the player's default channel).
    void SetMixerGroup(std::string_view theme, std::shared_ptr<AudioMixerGroup> group);

    void PlayMainTheme() override { SwitchTheme(MENU_THEME); }
    void PlayGameplayTheme() override { SwitchTheme(GAMEPLAY_THEME); }
    // Fades the playing theme out and drops a pending switch.
    void StopTheme() override;

    void SwitchTheme(std::string_view theme);

    // The theme playing or fading in, empty when none.
    const std::string& CurrentTheme() const { return _currentTheme; }
    AudioPlayer* CurrentPlayer() const { return _player.Get(); }
    bool IsSwitchPending() const { return _pendingTheme.has_value(); }

protected:
    void Start() override;
    void Update() override;

private:
    void FadeOutCurrent();
    void StartTheme(const std::string& theme);
    void OnSoundAdded(const std::string& id);

    Ref<AudioManager> _audioManager;
    std::map<std::string, std::shared_ptr<AudioMixerGroup>, std::less<>> _mixerGroups;
    Fresh<Ref<AudioPlayer>> _player;
    Fresh<std::string> _currentTheme;
    Fresh<std::optional<std::string>> _pendingTheme;
    Fresh<double> _pendingAt;
    // The theme asked for whose sound the manager does not have yet.
    Fresh<std::optional<std::string>> _awaitedTheme;
    Fresh<Connection> _soundAdded;
};

} // namespace twinspot
