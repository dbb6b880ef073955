/*
 * Edits the player's name and avatar and hands both on as one signal. Initialize subscribes the
 * handlers and sets up the entries, then FillFromPlayer copies the player's stored name and icon
 * into the window. Each name edit passes through OnNameChanged, which sets _canSave, the button
 * and the message together; Save relies on that flag. _selection holds the avatar to be saved and
 * is set both by taps and by SelectCurrent. A refusal arrives later through OnNameRefused and
 * brings the window back.
 */
#include "ui/settings/UiSettingProfileView.h"

#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "protocol/ErrorCodes.h"
#include "services/backend/PlayerInfoController.h"
#include "services/backend/SaveProfileSignal.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/localisation/TextLocalizationComponent.h"
#include "ui/settings/ProfileIconElement.h"
#include "ui/settings/ProfileNameRules.h"
#include "ui/settings/SettingsSignals.h"

namespace twinspot {

void UiSettingProfileView::Inject(Container& container) {
    BaseUiSettingView::Inject(container);
    _player = container.TryResolve<PlayerInfoController>().get();
}

void UiSettingProfileView::SetElements(InputField* nameField, Button* saveButton, TextLocalizationComponent* message) {
    _nameField = nameField;
    _saveButton = saveButton;
    _message = message;
}

void UiSettingProfileView::SetEntries(const std::vector<ProfileIconElement*>& entries) {
    _entries.clear();
    for (ProfileIconElement* entry : entries) {
        _entries.emplace_back(entry);
    }
}

// Subscriptions are made only while the connection list is empty, so a second call adds no
// duplicate handlers, but it does set up the entries and refill the window again.
void UiSettingProfileView::Initialize() {
    if (_connections.Empty()) {
        if (signalBus != nullptr) {
            _connections.Add(signalBus->Subscribe(this, &UiSettingProfileView::OnOpen));
            _connections.Add(signalBus->Subscribe(this, &UiSettingProfileView::OnSelectAva));
        }
        if (_player != nullptr) {
            _connections.Add(_player->InfoUpdated().Add(this, &UiSettingProfileView::FillFromPlayer));
            _connections.Add(_player->NameRefused().Add(this, &UiSettingProfileView::OnNameRefused));
        }
        if (InputField* field = _nameField.Get()) {
            field->SetCharacterLimit(static_cast<int>(ProfileNameRules::MAX_LENGTH));
            _connections.Add(field->OnValueChanged().Add(this, &UiSettingProfileView::OnNameChanged));
            _connections.Add(field->OnEndEdit().Add(this, &UiSettingProfileView::OnNameChanged));
        }
    }
    // Without a player controller an empty list stands in, and the const reference keeps that
    // temporary alive through the loop.
    const auto& icons = _player != nullptr ? _player->ProfileIcons() : std::vector<std::shared_ptr<Sprite>>{};
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (ProfileIconElement* entry = _entries[i].Get()) {
            // An entry past the end of the icons gets a null sprite: with 3 icons and 5 entries,
            // entries 3 and 4 have none.
            entry->Initialize(signalBus, i < icons.size() ? icons[i] : nullptr, false, static_cast<int>(i));
        }
    }
    // Comes after the loop because SelectCurrent compares the ids of the entries just set up.
    FillFromPlayer();
}

// Does nothing unless the last check of the name passed, so a call that doesn't come from the
// button is held to the same rule.
void UiSettingProfileView::Save() {
    if (!_canSave) {
        return;
    }
    if (signalBus != nullptr) {
        SaveProfileSignal signal;
        const ProfileIconElement* selection = _selection.Get();
        // With no entry selected the player's present icon is sent, so saving a new name leaves
        // the avatar as it was; without a player the id is 0.
        signal.ProfileView.id = selection != nullptr ? selection->Id() : (_player ? _player->IconId() : 0);
        signal.ProfileName = _nameField ? _nameField->GetText() : std::string();
        signalBus->Fire(signal);
    }
    // Hide would return early during the profile lesson, so saving goes past it.
    ForceHide();
}

void UiSettingProfileView::Hide() {
    if (const TutorialManager* tutorial = TutorialManager::Instance();
        tutorial != nullptr && tutorial->RunningLesson() == TutorialState::MetaProfile) {
        return;
    }
    BaseUiSettingView::Hide();
}

void UiSettingProfileView::OnDestroy() {
    _connections.Clear();
    BaseUiSettingView::OnDestroy();
}

void UiSettingProfileView::OnOpen(const OpenProfileWindowSignal&) {
    FillFromPlayer();
    Show();
}

// Keeps one entry selected at a time. Tapping the selected entry again must not deselect it, hence
// the comparison with the signal's entry.
void UiSettingProfileView::OnSelectAva(const SelectAvaSignal& signal) {
    if (ProfileIconElement* previous = _selection.Get(); previous != nullptr && previous != signal.ProfileView) {
        previous->DeSelect();
    }
    _selection = Ref<ProfileIconElement>(signal.ProfileView);
}

// Handles both value changes and the end of editing. An accepted name hides the message but leaves
// its old key in place; the key is replaced at the next refusal.
void UiSettingProfileView::OnNameChanged(const std::string& text) {
    const ProfileNameRules::Verdict verdict = ProfileNameRules::Check(text);
    _canSave = verdict == ProfileNameRules::Verdict::Ok;
    if (Button* save = _saveButton.Get()) {
        save->SetInteractable(_canSave);
    }
    if (TextLocalizationComponent* message = _message.Get()) {
        message->GetNode().SetActive(!_canSave);
        if (!_canSave) {
            message->ChangeLocalisationKey(ProfileNameRules::MessageKey(verdict));
        }
    }
}

// Doesn't refill from the player, since that would replace the refused name with the stored one.
void UiSettingProfileView::OnNameRefused(const std::string& name, int errorCode) {
    Show();
    if (InputField* field = _nameField.Get()) {
        field->SetText(name);
    }
    // Set after the field's text, so that a check raised by the text change can't hide the message
    // or replace the backend's reason.
    if (TextLocalizationComponent* message = _message.Get()) {
        message->GetNode().SetActive(true);
        message->ChangeLocalisationKey(errorCode == static_cast<int>(protocol::ErrorCode::NameNotAvailable)
                                           ? "settings_menu_profile.name_taken"
                                           : "settings_menu_profile.name_refused");
    }
}

// Runs on each open and each player update, replacing edits not yet saved.
void UiSettingProfileView::FillFromPlayer() {
    if (_player == nullptr) {
        return;
    }
    if (InputField* field = _nameField.Get()) {
        field->SetText(ProfileNameRules::Cut(_player->PlayerName()));
        // Checks the text read back from the field, so the verdict is about what the field really
        // holds. The direct call sets the button and message even if setting the text raises no
        // change event.
        OnNameChanged(field->GetText());
    }
    SelectCurrent();
}

void UiSettingProfileView::SelectCurrent() {
    const int current = _player != nullptr ? _player->IconId() : 0;
    // Cleared first, so that when no entry has the player's icon id nothing stays selected and
    // Save falls back to that id.
    _selection = Ref<ProfileIconElement>();
    for (const Ref<ProfileIconElement>& entry : _entries) {
        if (ProfileIconElement* element = entry.Get()) {
            element->SetSelected(element->Id() == current);
            if (element->Id() == current) {
                _selection = entry;
            }
        }
    }
}

} // namespace twinspot
