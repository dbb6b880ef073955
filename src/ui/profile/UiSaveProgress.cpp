/*
 * Runs account linking for up to three sign-in services behind one window. A button press either
 * signs out or checks the typed name, raises the blocker and starts the login; the result comes
 * back through the service's events to OnLinked, OnUnlinked or OnError. Each of those lowers the
 * blocker, recomputes the buttons and shows a message. The services hold the connection state, and
 * the window reads it from them whenever it needs it.
 */
#include "ui/profile/UiSaveProgress.h"

#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "engine/ui/Text.h"
#include "gameplay/signals/GameplaySignals.h"
#include "services/backend/PlayFabFacebook.h"
#include "services/backend/SocialLogin.h"
#include "ui/localisation/TextLocalizationComponentWithState.h"

namespace twinspot {
namespace {

// These values index the button and caption arrays, so they must match the order in which SetView
// and UpdateButtons fill theirs.
enum ButtonIndex {
    FACEBOOK = 0,
    GOOGLE = 1,
    APPLE = 2
};

// Strips spaces only, at both ends: in "  ann b " the first kept index is 2 and the last 6, so 5
// characters remain, "ann b". Text of nothing but spaces gives an empty string.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

void UiSaveProgress::Inject(Container& container) {
    WindowBase::Inject(container);
    SetSignIns({container.TryResolve<PlayFabFacebook>().get(), container.TryResolve<twinspot::GoogleLogin>().get(),
                container.TryResolve<twinspot::AppleLogin>().get()});
}

void UiSaveProgress::SetSignIns(SignIns signIns) {
    // The handlers below capture the sign-in pointers, so the old ones must go before the new set
    // is connected.
    _connections.Clear();
    _signIns = signIns;
    if (signIns.facebook == nullptr && signIns.google == nullptr && signIns.apple == nullptr) {
        return;
    }
    // Without a sign-in there is no window to open: the signal then has no receiver and its buttons hide.
    if (signalBus != nullptr && OpensOnSignal()) {
        _connections.Add(signalBus->Subscribe<OpenSaveProgressWindowSignal>(this, &UiSaveProgress::OnOpen));
    }
    if (PlayFabFacebook* facebook = signIns.facebook) {
        // LastMessage is read when the event fires, not when it is connected; for a link, an empty
        // one means that there was no problem. OnLinked is virtual, so a derived window's version
        // runs.
        _connections.Add(facebook->FacebookLinked().Add([this, facebook] { OnLinked(facebook->LastMessage()); }));
        _connections.Add(facebook->FacebookUnlinked().Add([this] { OnUnlinked(); }));
        _connections.Add(facebook->FacebookError().Add([this, facebook] { OnError(facebook->LastMessage()); }));
    }
    for (SocialLogin* login : {signIns.google, signIns.apple}) {
        if (login != nullptr) {
            _connections.Add(login->Logged().Add([this, login] { OnLinked(login->LastMessage()); }));
            _connections.Add(login->LogOuted().Add([this] { OnUnlinked(); }));
            _connections.Add(login->LogError().Add([this, login] { OnError(login->LastMessage()); }));
        }
    }
}

void UiSaveProgress::SetView(const View& view) {
    _view = view.view;
    _blocker = view.blocker;
    _accountRow = view.accountRow;
    _account = view.account;
    const ProviderButton buttons[] = {view.facebook, view.google, view.apple};
    for (int i = 0; i < 3; ++i) {
        _buttons[i] = buttons[i].button;
        _captions[i] = buttons[i].caption;
    }
    _message = view.message;
}

void UiSaveProgress::OnOpen(const OpenSaveProgressWindowSignal&) { Show(); }

void UiSaveProgress::Show() {
    // A sign-in may still be running when the window is opened again, so the blocker follows the
    // real state.
    SetBlocked(IsBusy());
    ShowMessage("");
    UpdateButtons();
    if (Node* view = _view.Get()) {
        view->SetActive(true);
    }
    // A second Show while open refreshes the contents, but the base is told of the opening once;
    // Hide mirrors this.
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

bool UiSaveProgress::IsBusy() const {
    return (_signIns.facebook != nullptr && _signIns.facebook->IsBusy()) ||
           (_signIns.google != nullptr && _signIns.google->IsBusy()) ||
           (_signIns.apple != nullptr && _signIns.apple->IsBusy());
}

std::string UiSaveProgress::AccountName() {
    const std::string account = _account.Get() != nullptr ? Trimmed(_account->GetText()) : "";
    if (account.empty()) {
        ShowMessage(MESSAGE_NO_ACCOUNT, true);
    }
    return account;
}

void UiSaveProgress::StartSignIn() {
    // Taken before the login starts, so that OnLinked can tell a present gained by this sign-in
    // from an earlier one.
    _presentBefore = (_signIns.facebook != nullptr && _signIns.facebook->PresentGotten()) ||
                     (_signIns.google != nullptr && _signIns.google->PresentGotten()) ||
                     (_signIns.apple != nullptr && _signIns.apple->PresentGotten());
    SetBlocked(true);
    ShowMessage("");
}

void UiSaveProgress::FacebookLogin() {
    PlayFabFacebook* facebook = _signIns.facebook;
    if (facebook == nullptr || IsBusy()) {
        return;
    }
    // Signing out needs no account name, so this branch comes before the name is read.
    if (facebook->IsLinked()) {
        SetBlocked(true);
        facebook->UnlinkFacebook();
        return;
    }
    const std::string account = AccountName();
    if (!account.empty()) {
        StartSignIn();
        facebook->LoginFacebook(account);
    }
}

void UiSaveProgress::GoogleLogin() { Login(_signIns.google); }

void UiSaveProgress::AppleLogin() { Login(_signIns.apple); }

// The same steps as FacebookLogin, shared by the two services with the SocialLogin interface.
void UiSaveProgress::Login(SocialLogin* login) {
    if (login == nullptr || IsBusy()) {
        return;
    }
    if (login->IsLogged()) {
        SetBlocked(true);
        login->LogOut();
        return;
    }
    const std::string account = AccountName();
    if (!account.empty()) {
        StartSignIn();
        login->Login(account);
    }
}

void UiSaveProgress::UpdateButtons() {
    const bool connected[] = {_signIns.facebook != nullptr && _signIns.facebook->IsLinked(),
                              _signIns.google != nullptr && _signIns.google->IsLogged(),
                              _signIns.apple != nullptr && _signIns.apple->IsLogged()};
    const bool offered[] = {_signIns.facebook != nullptr, _signIns.google != nullptr, _signIns.apple != nullptr};
    // Apple first, then Facebook, then Google: the connection that shows when (from older runs) several are set.
    int shownAlone = -1;
    // The first connected one in this order wins: with Facebook and Google both connected,
    // shownAlone becomes 0 and Google's button hides. It stays -1 when none is connected.
    for (const int index : {APPLE, FACEBOOK, GOOGLE}) {
        if (shownAlone < 0 && connected[index]) {
            shownAlone = index;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (TextLocalizationComponentWithState* caption = _captions[i].Get()) {
            caption->SetArguments({connected[i]});
        }
        if (Node* button = _buttons[i].Get()) {
            button->SetActive(offered[i] && (shownAlone < 0 || shownAlone == i));
        }
    }
    // The name is needed only to sign in, so its row hides while a provider is connected.
    if (Node* row = _accountRow.Get()) {
        row->SetActive(shownAlone < 0);
    }
}

void UiSaveProgress::OnLinked(const std::string& problem) {
    SetBlocked(false);
    UpdateButtons();
    // True only when no service had given the present at the start of the sign-in and one has now.
    const bool presentNow = !_presentBefore && ((_signIns.facebook != nullptr && _signIns.facebook->PresentGotten()) ||
                                                (_signIns.google != nullptr && _signIns.google->PresentGotten()) ||
                                                (_signIns.apple != nullptr && _signIns.apple->PresentGotten()));
    // Keeps a later link event from announcing the present again, until StartSignIn takes a new
    // reading.
    _presentBefore = true;
    // A problem takes precedence over the present, and the present over the plain linked message.
    ShowMessage(!problem.empty() ? problem : presentNow ? MESSAGE_PRESENT
                                                        : MESSAGE_LINKED,
                !problem.empty());
}

void UiSaveProgress::OnUnlinked() {
    SetBlocked(false);
    UpdateButtons();
    ShowMessage(MESSAGE_UNLINKED);
}

void UiSaveProgress::OnError(const std::string& message) {
    SetBlocked(false);
    UpdateButtons();
    ShowMessage(message, true);
}

void UiSaveProgress::SetBlocked(bool blocked) {
    if (Node* blocker = _blocker.Get()) {
        blocker->SetActive(blocked);
    }
}

// The text is a localisation key, including what the sign-ins report. An empty key hides the
// message's node and leaves its former key in place.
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

// The event handlers capture this window, so they must not outlive it.
void UiSaveProgress::OnDestroy() { _connections.Clear(); }

} // namespace twinspot
