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
class TextLocalizationComponent;
class TextLocalizationComponentWithState;
struct OpenSaveProgressWindowSignal;

// The save-progress window: the player names his Facebook account and signs in, which links it to his
// backend account, so that his progress is kept for another device; signed in, the same button signs out.
// A blocker covers the window while a sign-in runs; every outcome leaves a message.
class UiSaveProgress final : public ComponentOf<UiSaveProgress, WindowBase> {
public:
    static constexpr const char* MESSAGE_NO_ACCOUNT = "signin.error.no_account";
    static constexpr const char* MESSAGE_LINKED = "signin.linked";
    static constexpr const char* MESSAGE_PRESENT = "signin.present";
    static constexpr const char* MESSAGE_UNLINKED = "signin.unlinked";

    struct View {
        Node* view = nullptr;
        Node* blocker = nullptr;
        Node* accountRow = nullptr;
        InputField* account = nullptr;
        TextLocalizationComponentWithState* facebookCaption = nullptr;
        TextLocalizationComponent* message = nullptr;
    };

    void Inject(Container& container);
    void SetFacebook(PlayFabFacebook* facebook);
    void SetView(const View& view);
    // Good news and problems are told apart by colour.
    void SetMessageColours(Color news, Color problem) {
        _newsColour = news;
        _problemColour = problem;
    }

    void Show() override;
    void Hide() override;
    // Signs in with the named account, or signs out when linked.
    void FacebookLogin();
    void UpdateButtons();
    bool IsShown() const { return _shown; }

protected:
    void OnDestroy() override;

private:
    void OnOpen(const OpenSaveProgressWindowSignal&);
    void OnLinked();
    void OnUnlinked();
    void OnError();
    void SetBlocked(bool blocked);
    void ShowMessage(const std::string& key, bool problem = false);

    Fresh<PlayFabFacebook*> _facebook;
    Ref<Node> _view;
    Ref<Node> _blocker;
    Ref<Node> _accountRow;
    Ref<InputField> _account;
    Ref<TextLocalizationComponentWithState> _facebookCaption;
    Ref<TextLocalizationComponent> _message;
    Fresh<Color> _newsColour;
    Fresh<Color> _problemColour;
    Fresh<bool> _shown;
    Fresh<bool> _presentBefore;
    Fresh<ConnectionList> _connections;
};

} // namespace twinspot
