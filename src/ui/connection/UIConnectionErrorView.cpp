/*
 * Drives the connection notice through references to its scene parts, each of which may be absent
 * and is then skipped. Configure must come first: it ties the two buttons to the retry and reload
 * events and leaves the panel hidden until Show fills in the texts.
 */
#include "ui/connection/UIConnectionErrorView.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace twinspot {

void UIConnectionErrorView::Configure(View view) {
    _view = std::move(view);
    // Drops the connections of an earlier view, so a second Configure does not make one press
    // report twice.
    _buttons.Clear();
    if (Button* retry = _view.retryButton.Get()) {
        _buttons.Add(retry->OnClick().Add([this] { _retry.Invoke(); }));
    }
    if (Button* reload = _view.reloadButton.Get()) {
        _buttons.Add(reload->OnClick().Add([this] { _reload.Invoke(); }));
    }
    Hide();
}

void UIConnectionErrorView::Show(const Texts& texts) {
    const auto set = [](const Ref<Text>& text, const std::string& value) {
        if (Text* shown = text.Get()) {
            shown->SetText(value);
        }
    };
    set(_view.header, texts.header);
    set(_view.message, texts.message);
    set(_view.retryText, texts.retry);
    set(_view.reloadText, texts.reload);
    if (Node* panel = _view.panel.Get()) {
        panel->SetActive(true);
    }
}

void UIConnectionErrorView::Hide() {
    if (Node* panel = _view.panel.Get()) {
        panel->SetActive(false);
    }
}

// False as well when a parent of the panel is inactive.
bool UIConnectionErrorView::IsShown() const {
    const Node* panel = _view.panel.Get();
    return panel != nullptr && panel->ActiveInHierarchy();
}

} // namespace twinspot
