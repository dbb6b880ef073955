#pragma once

namespace twinspot {

class Container;
class Scene;
class Stage;
class UiArt;

// The settings windows of the map on their own canvas above the map and the match: the settings
// window (opened by OpenSettingWindowSignal), the profile, language and information windows it opens.
// Declares their signals on the scene's bus. Needs the sound (AudioBuilder) built first.
// Node names: "SettingsWindow", "ProfileWindow", "LanguageWindow", "InfoWindow"; buttons "SettingsClose",
// "SettingsSoundSwitch", "SettingsMusicSwitch", "SettingsVibrationSwitch", "SettingsNotificationsSwitch",
// "SettingsProfileButton", "SettingsLanguageButton", "SettingsInfoButton", "SettingsSupportButton",
// "SettingsCopyIdButton", "ProfileNameField", "ProfileAvatar<i>", "ProfileSaveButton", "ProfileClose",
// "LanguageEnglishButton", "LanguageRussianButton", "LanguageClose", "InfoPrivacyButton", "InfoTermsButton",
// "InfoClose".
namespace SettingsWindowsBuilder {

inline constexpr const char* SUPPORT_ADDRESS = "mailto:support@twinspot.games";
// The game's own page, where a desktop player leaves a review.
inline constexpr const char* STORE_PAGE_ADDRESS = "https://twinspot.games/";
inline constexpr const char* PRIVACY_ADDRESS = "https://twinspot.games/privacy";
inline constexpr const char* TERMS_ADDRESS = "https://twinspot.games/terms";

void Build(Stage& stage, Scene& scene, UiArt& art, Container& container);

} // namespace SettingsWindowsBuilder
} // namespace twinspot
