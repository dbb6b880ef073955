#include "ui/profile/UiSaveProgress.h"

#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "gameplay/signals/GameplaySignals.h"
#include "services/backend/PlayFabFacebook.h"
#include "engine/ui/Text.h"
#include "ui/localisation/TextLocalizationComponentWithState.h"

namespace twinspot {
namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

void UiSaveProgress::Inject(Container& container) {
    WindowBase::Inject(container);
    SetFacebook(container.TryResolve<PlayFabFacebook>().get());
}

void UiSaveProgress::SetFacebook(PlayFabFacebook* facebook) {
    _connections.Clear();
    _facebook = facebook;
    if (facebook == nullptr) {
        return;
    }
    // Without a sign-in there is no window to open: the signal then has no receiver and its buttons hide.
    if (signalBus != nullptr) {
        _connections.Add(signalBus->Subscribe<OpenSaveProgressWindowSignal>(this, &UiSaveProgress::OnOpen));
    }
    _connections.Add(facebook->FacebookLinked().Add([this] { OnLinked(); }));
    _connections.Add(facebook->FacebookUnlinked().Add([this] { OnUnlinked(); }));
    _connections.Add(facebook->FacebookError().Add([this] { OnError(); }));
}

void UiSaveProgress::SetView(const View& view) {
    _view = view.view;
    _blocker = view.blocker;
    _accountRow = view.accountRow;
    _account = view.account;
    _facebookCaption = view.facebookCaption;
    _message = view.message;
}

void UiSaveProgress::OnOpen(const OpenSaveProgressWindowSignal&) { Show(); }

void UiSaveProgress::Show() {
    SetBlocked(_facebook != nullptr && _facebook->IsBusy());
    ShowMessage("");
    UpdateButtons();
    if (Node* view = _view.Get()) {
        view->SetActive(true);
    }
    if (!_shown) {
        _shown = true;
        WindowBase::Show();
    }
}

void UiSaveProgress::Hide() {
    if (Node* view = _view.Get()) {
        view->SetActive(false);
    }
    if (_shown) {
        _shown = false;
        WindowBase::Hide();
    }
}

void UiSaveProgress::FacebookLogin() {
    PlayFabFacebook* facebook = _facebook;
    if (facebook == nullptr || facebook->IsBusy()) {
        return;
    }
    if (facebook->IsLinked()) {
        SetBlocked(true);
        facebook->UnlinkFacebook();
        return;
    }
    const std::string account = _account.Get() != nullptr ? Trimmed(_account->GetText()) : "";
    if (account.empty()) {
        ShowMessage(MESSAGE_NO_ACCOUNT, true);
        return;
    }
    _presentBefore = facebook->PresentGotten();
    SetBlocked(true);
    ShowMessage("");
    facebook->LoginFacebook(account);
}

void UiSaveProgress::UpdateButtons() {
    const bool linked = _facebook != nullptr && _facebook->IsLinked();
    if (TextLocalizationComponentWithState* caption = _facebookCaption.Get()) {
        caption->SetArguments({linked});
    }
    if (Node* row = _accountRow.Get()) {
        row->SetActive(!linked);
    }
}

void UiSaveProgress::OnLinked() {
    SetBlocked(false);
    UpdateButtons();
    const bool presentNow = !_presentBefore && _facebook != nullptr && _facebook->PresentGotten();
    _presentBefore = true;
    const std::string& problem = _facebook != nullptr ? _facebook->LastMessage() : std::string();
    ShowMessage(!problem.empty() ? problem : presentNow ? MESSAGE_PRESENT
                                                        : MESSAGE_LINKED,
                !problem.empty());
}

void UiSaveProgress::OnUnlinked() {
    SetBlocked(false);
    UpdateButtons();
    ShowMessage(MESSAGE_UNLINKED);
}

void UiSaveProgress::OnError() {
    SetBlocked(false);
    UpdateButtons();
    ShowMessage(_facebook != nullptr ? _facebook->LastMessage() : std::string(), true);
}

void UiSaveProgress::SetBlocked(bool blocked) {
    if (Node* blocker = _blocker.Get()) {
        blocker->SetActive(blocked);
    }
}

void UiSaveProgress::ShowMessage(const std::string& key, bool problem) {
    if (TextLocalizationComponent* message = _message.Get()) {
        message->GetNode().SetActive(!key.empty());
        if (Text* text = message->GetNode().GetComponent<Text>()) {
            text->SetColor(problem ? _problemColour : _newsColour);
        }
        if (!key.empty()) {
            message->ChangeLocalisationKey(key);
        }
    }
}

void UiSaveProgress::OnDestroy() { _connections.Clear(); }

} // namespace twinspot
