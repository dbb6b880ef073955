#pragma once

#include <string>
#include <vector>

#include "core/events/Connection.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "ui/settings/BaseUiSettingView.h"

namespace twinspot {

class Button;
class Container;
class InputField;
class PlayerInfoController;
class ProfileIconElement;
class TextLocalizationComponent;
struct OpenProfileWindowSignal;
struct SelectAvaSignal;

// The profile editor: the player's avatars (the current one selected) and name. The name field keeps at
// most 15 characters; the save button works only for a name the backend's rules let through, and a
// message under the field says what is wrong with one they refuse. Saving hands the chosen avatar and
// the name on through SaveProfileSignal and closes the window. When the backend refuses the name (taken
// by another player), the window opens again with that name and the reason. During the tutorial's
// profile lesson only saving closes it.
class UiSettingProfileView final : public ComponentOf<UiSettingProfileView, BaseUiSettingView> {
public:
    UiSettingProfileView() = default;

    void Inject(Container& container);
    // message shows the refusal of the name, its node hidden while the name is fine.
    void SetElements(InputField* nameField, Button* saveButton, TextLocalizationComponent* message);
    // One entry per built-in avatar, in id order.
    void SetEntries(const std::vector<ProfileIconElement*>& entries);
    // Fills the entries and the name, listens for the open request, avatar choices and player changes.
    void Initialize();

    void Save();
    // Closing is refused while the tutorial's profile lesson runs; saving still closes the window.
    void Hide() override;

    const ProfileIconElement* Selection() const { return _selection.Get(); }
    bool CanSave() const { return _canSave; }

protected:
    void OnDestroy() override;

private:
    void OnOpen(const OpenProfileWindowSignal&);
    void OnSelectAva(const SelectAvaSignal& signal);
    void OnNameChanged(const std::string& text);
    // The backend refused the saved name: the window comes back with it and says why.
    void OnNameRefused(const std::string& name, int errorCode);
    void FillFromPlayer();
    void SelectCurrent();

    Ref<InputField> _nameField;
    Ref<Button> _saveButton;
    Ref<TextLocalizationComponent> _message;
    std::vector<Ref<ProfileIconElement>> _entries;
    Fresh<Ref<ProfileIconElement>> _selection;
    Fresh<PlayerInfoController*> _player;
    Fresh<bool> _canSave;
    Fresh<ConnectionList> _connections;
};

} // namespace twinspot
