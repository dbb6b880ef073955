/*
 * Gathers the account id, avatar and button states into the main settings window and turns its
 * buttons into signals. Inject looks up the services, then Initialize subscribes to the open
 * signal and to both sources of player data. Each of these leads to Refresh, which redraws from
 * the current state and not from the event's payload. The service pointers may be null, and the
 * part that needs a missing one is skipped.
 */
#include "ui/settings/UISettingsView.h"

#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "engine/app/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "gameplay/signals/GameplaySignals.h"
#include "services/backend/PlayFabInfo.h"
#include "services/backend/PlayerInfoController.h"
#include "ui/localisation/StyledTextLocalizationComponentWithParameters.h"
#include "ui/settings/SettingsSignals.h"

namespace twinspot {

// The view keeps raw pointers and owns none of the services, so they have to outlive it. This has
// to run before Initialize, which subscribes only to what was found.
void UISettingsView::Inject(Container& container) {
    BaseUiSettingView::Inject(container);
    _info = container.TryResolve<PlayFabInfo>().get();
    _player = container.TryResolve<PlayerInfoController>().get();
    _application = container.TryResolve<Application>().get();
}

void UISettingsView::SetAccountElements(Image* avatar, Node* idHolder,
                                        StyledTextLocalizationComponentWithParameters* idText) {
    _avatar = avatar;
    _idHolder = idHolder;
    _idText = idText;
}

void UISettingsView::SetSaveProgressButton(Node* button) { _saveProgressButton = button; }

void UISettingsView::Initialize() {
    // A repeated call stops here, so no handler is subscribed twice. If nothing could be connected
    // the list stays empty, and a later call tries again.
    if (!_connections.Empty()) {
        return;
    }
    if (signalBus != nullptr) {
        _connections.Add(signalBus->Subscribe(this, &UISettingsView::OnOpen));
    }
    if (_info != nullptr) {
        _connections.Add(_info->AccountInfoRecieved().Add([this](const protocol::UserAccountInfo&) { Refresh(); }));
    }
    if (_player != nullptr) {
        _connections.Add(_player->InfoUpdated().Add(this, &UISettingsView::Refresh));
    }
    Refresh();
}

void UISettingsView::OpenProfile() {
    if (signalBus != nullptr) {
        signalBus->Fire(OpenProfileWindowSignal{});
    }
}

void UISettingsView::OpenLanguage() {
    if (signalBus != nullptr) {
        signalBus->Fire(OpenChangeLanguageWindowSignal{});
    }
}

void UISettingsView::OpenInfo() {
    if (signalBus != nullptr) {
        signalBus->Fire(OpenInfoSignal{});
    }
}

void UISettingsView::OpenSaveProgress() {
    // The sign-in window lies under this one: this one makes way for it.
    Hide();
    if (signalBus != nullptr) {
        signalBus->Fire(OpenSaveProgressWindowSignal{});
    }
}

void UISettingsView::CopyAccountId() {
    const std::string id = AccountId();
    // Without an id the clipboard keeps what it held.
    if (_application != nullptr && !id.empty()) {
        _application->SetClipboardText(id);
    }
}

std::string UISettingsView::AccountId() const {
    if (_info == nullptr || !_info->AccountInfo()) {
        return {};
    }
    return _info->AccountInfo()->PlayFabId;
}

void UISettingsView::OnDestroy() {
    // The handlers point back to this view, so they are disconnected before the base class cleans
    // up.
    _connections.Clear();
    BaseUiSettingView::OnDestroy();
}

void UISettingsView::OnOpen(const OpenSettingWindowSignal&) {
    // Refreshing first lets the window open with current content.
    Refresh();
    Show();
}

void UISettingsView::Refresh() {
    const std::string id = AccountId();
    if (Node* holder = _idHolder.Get()) {
        // An empty id hides the holder, and the text below still receives it, so no earlier id is
        // left there.
        holder->SetActive(!id.empty());
    }
    if (auto* text = _idText.Get()) {
        text->SetArguments({id});
    }
    if (Node* button = _saveProgressButton.Get()) {
        // Counted anew at each refresh, so a sign-in window that subscribes after Initialize gets
        // its button the next time this window opens.
        button->SetActive(signalBus != nullptr && signalBus->SubscriberCount<OpenSaveProgressWindowSignal>() > 0);
    }
    if (Image* avatar = _avatar.Get(); avatar != nullptr && _player != nullptr) {
        avatar->SetSprite(_player->PlayerIcon());
    }
}

} // namespace twinspot
