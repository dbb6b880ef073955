#pragma once

#include <string>

#include "core/events/Connection.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "ui/settings/BaseUiSettingView.h"

namespace twinspot {

class Application;
class Container;
class Image;
class Node;
class PlayFabInfo;
class PlayerInfoController;
class StyledTextLocalizationComponentWithParameters;
struct OpenSettingWindowSignal;

// The main settings window, opened from the map: the player's avatar and backend account id (shown
// once the account information has arrived, refreshed when the window opens and when the player's
// information changes), the switches (set up by the scene) and the buttons that open the profile,
// language and information windows and copy the account id. The save-progress button shows only while a
// sign-in window listens for it, and hands over to that window.
class UISettingsView final : public ComponentOf<UISettingsView, BaseUiSettingView> {
public:
    UISettingsView() = default;

    void Inject(Container& container);
    // idHolder is shown only while there is an account id; idText shows it as its argument.
    void SetAccountElements(Image* avatar, Node* idHolder, StyledTextLocalizationComponentWithParameters* idText);
    void SetSaveProgressButton(Node* button);
    void Initialize();

    void OpenProfile();
    void OpenLanguage();
    void OpenInfo();
    void OpenSaveProgress();
    void CopyAccountId();

    // The account id shown, empty while there is none.
    std::string AccountId() const;

protected:
    void OnDestroy() override;

private:
    void OnOpen(const OpenSettingWindowSignal&);
    void Refresh();

    Ref<Image> _avatar;
    Ref<Node> _idHolder;
    Ref<StyledTextLocalizationComponentWithParameters> _idText;
    Ref<Node> _saveProgressButton;
    Fresh<PlayFabInfo*> _info;
    Fresh<PlayerInfoController*> _player;
    Fresh<Application*> _application;
    Fresh<ConnectionList> _connections;
};

} // namespace twinspot
