#pragma once

#include <functional>
#include <memory>
#include <string>

namespace twinspot {

class AdAdapter;
class AudioMixer;
class IConsentService;
class IReachability;
class PlayerPrefs;

// The game's advertising facade: shows rewarded videos through the ad network's adapter, keeps the
// "adsBought" flag, mutes the game while a video plays and reports every ad event to analytics. A
// video is shown only when a caller asks for one (the player's press of an advertisement button).
class Advertisement {
public:
    static constexpr const char* ADS_BOUGHT_KEY = "adsBought";
    static constexpr const char* VOLUME_PARAMETER = "MasterVolume";
    static constexpr float LOW_VOLUME = -100.0f;
    static constexpr float MAX_VOLUME = 0.0f;
    static constexpr const char* REWARDED = "rewarded";

    struct Dependencies {
        AdAdapter& adapter;
        PlayerPrefs& prefs;
        // May be null: the "connection" parameter then reads true.
        const IReachability* reachability = nullptr;
        // May be null: ads need no consent then. Otherwise none is offered before the player's consent.
        const IConsentService* consent = nullptr;
    };

    explicit Advertisement(Dependencies dependencies);

    // Starts the adapter and reads "adsBought".
    void Initialize();

    // Not bought off. Rewarded videos are offered either way.
    bool IsAdvertisementEnabled() const { return !_isAdsBought; }
    bool IsRewardedVideoReady() const;
    // No ads at all: a rewarded video's reward is granted at once.
    void SetAdsDisabled(bool disabled) { _isAdsDisabled = disabled; }
    // The mixer whose "MasterVolume" is lowered while a video plays; the facade outlives the scenes,
    // so it holds the mixer weakly.
    void SetMixer(std::weak_ptr<AudioMixer> mixer) { _mainMixer = std::move(mixer); }

    // Shows a rewarded video. success runs once the video was watched to the end, fail when none could
    // be shown, completion after either, closed when the player left a shown video.
    void ShowRewardedVideo(std::function<void()> success, std::function<void()> fail,
                           std::function<void()> completion, std::function<void()> closed,
                           const std::string& placement);

    void SwitchOffAdvertisement();
    void SwitchOnAdvertisement();
    void ChangeVolume(float value);

private:
    bool Connection() const;
    bool ConsentAllowsAds() const;

    Dependencies _dependencies;
    std::weak_ptr<AudioMixer> _mainMixer;
    bool _isAdsBought = false;
    bool _isAdsDisabled = false;
};

} // namespace twinspot
