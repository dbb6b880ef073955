/*
 * Shows an alert and hands the index of the pressed button to the receiver given with it.
 * Configure wires the buttons once, while ShowAlert replaces the receiver each time, and Press
 * uses it up, so one alert gives at most one answer.
 */
#include "ui/consent/UIConsentDialog.h"

#include <string>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace twinspot {
namespace {

void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* shown = text.Get()) {
        shown->SetText(value);
    }
}

} // namespace

void UIConsentDialog::Configure(View view) {
    _view = std::move(view);
    _buttons.Clear();
    for (int index = 0; index < static_cast<int>(_view.buttons.size()); ++index) {
        if (Button* button = _view.buttons[static_cast<std::size_t>(index)].Get()) {
            // The index is captured by value, as the loop variable is gone by the time of a press.
            _buttons.Add(button->OnClick().Add([this, index] { Press(index); }));
        }
    }
    Hide();
}

void UIConsentDialog::ShowAlert(const ConsentAlertTexts& texts, Delegate<void(int button)> pressed) {
    SetText(_view.title, texts.title);
    SetText(_view.message, texts.message);
    for (std::size_t index = 0; index < texts.buttons.size(); ++index) {
        SetText(_view.captions[index], texts.buttons[index]);
    }
    // A receiver still waiting from an earlier alert is replaced without being called.
    _pressed = std::move(pressed);
    if (Node* panel = _view.panel.Get()) {
        panel->SetActive(true);
    }
}

bool UIConsentDialog::IsShown() const {
    const Node* panel = _view.panel.Get();
    return panel != nullptr && panel->ActiveInHierarchy();
}

void UIConsentDialog::Hide() {
    if (Node* panel = _view.panel.Get()) {
        panel->SetActive(false);
    }
}

void UIConsentDialog::Press(int button) {
    // A press that arrives after the dialog closed is ignored.
    if (!IsShown()) {
        return;
    }
    // Hiding must precede the call: done afterwards, it would close an alert the receiver had just
    // shown.
    Hide();
    // The answer may show the dialog again with a new receiver.
    if (auto pressed = std::exchange(_pressed, {})) {
        pressed(button);
    }
}

} // namespace twinspot
