#pragma once

#include <string>

#include "core/events/Connection.h"
#include "engine/math/Color.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "ui/windows/WindowBase.h"

namespace twinspot {

class Container;
class PlayFabFacebook;
class SocialLogin;
class TextLocalizationComponent;
class TextLocalizationComponentWithState;
struct OpenSaveProgressWindowSignal;

// The save-progress window: the player names his Facebook, Google or Apple account and signs in, which links it
// to his backend account, so that his progress is kept for another device; signed in, only that provider's button
// shows and signs out. A blocker covers the window while a sign-in runs; every outcome leaves a message.
class UiSaveProgress : public ComponentOf<UiSaveProgress, WindowBase> {
public:
    static constexpr const char* MESSAGE_NO_ACCOUNT = "signin.error.no_account";
    static constexpr const char* MESSAGE_LINKED = "signin.linked";
    static constexpr const char* MESSAGE_PRESENT = "signin.present";
    static constexpr const char* MESSAGE_UNLINKED = "signin.unlinked";

    // One provider's button and its caption, whose second text is the signed-in one.
    struct ProviderButton {
        Node* button = nullptr;
        TextLocalizationComponentWithState* caption = nullptr;
    };
    struct View {
        Node* view = nullptr;
        Node* blocker = nullptr;
        Node* accountRow = nullptr;
        InputField* account = nullptr;
        ProviderButton facebook;
        ProviderButton google;
        ProviderButton apple;
        TextLocalizationComponent* message = nullptr;
    };
    // The sign-ins the window offers; any may be null (its button then hides).
    struct SignIns {
        PlayFabFacebook* facebook = nullptr;
        SocialLogin* google = nullptr;
        SocialLogin* apple = nullptr;
    };

    void Inject(Container& container);
    void SetSignIns(SignIns signIns);
    void SetView(const View& view);
    // Good news and problems are told apart by colour.
    void SetMessageColours(Color news, Color problem) {
        _newsColour = news;
        _problemColour = problem;
    }

    void Show() override;
    void Hide() override;
    // Each signs in with the named account, or signs out when that provider is connected.
    void FacebookLogin();
    void GoogleLogin();
    void AppleLogin();
    // A connected provider shows alone; with none connected, every offered provider shows.
    void UpdateButtons();
    bool IsShown() const { return _shown; }

protected:
    void OnDestroy() override;
    // Whether the window opens on OpenSaveProgressWindowSignal (the settings' window does).
    virtual bool OpensOnSignal() const { return true; }
    // Every sign-in that linked an account ends here.
    virtual void OnLinked(const std::string& problem);

private:
    void OnOpen(const OpenSaveProgressWindowSignal&);
    void Login(SocialLogin* login);
    void OnUnlinked();
    void OnError(const std::string& message);
    bool IsBusy() const;
    // The typed account name, or empty after telling the player it is missing.
    std::string AccountName();
    void StartSignIn();
    void SetBlocked(bool blocked);
    void ShowMessage(const std::string& key, bool problem = false);

    Fresh<SignIns> _signIns;
    Ref<Node> _view;
    Ref<Node> _blocker;
    Ref<Node> _accountRow;
    Ref<InputField> _account;
    Ref<Node> _buttons[3];
    Ref<TextLocalizationComponentWithState> _captions[3];
    Ref<TextLocalizationComponent> _message;
    Fresh<Color> _newsColour;
    Fresh<Color> _problemColour;
    Fresh<bool> _shown;
    Fresh<bool> _presentBefore;
    Fresh<ConnectionList> _connections;
};

} // namespace twinspot
