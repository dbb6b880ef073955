/*
 * Keeps an avatar entry's selected flag and its frame in step and reports taps over the signal
 * bus. Entries do not deselect each other: the one that loses the selection needs a DeSelect or
 * SetSelected(false) call from outside.
 */
#include "ui/settings/ProfileIconElement.h"

#include "core/signals/SignalBus.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "ui/settings/SettingsSignals.h"

namespace twinspot {

void ProfileIconElement::SetElements(Image* picture, Node* frame) {
    _picture = picture;
    _frame = frame;
}

void ProfileIconElement::Initialize(SignalBus* signalBus, std::shared_ptr<Sprite> picture, bool selected, int id) {
    _signalBus = signalBus;
    _id = id;
    if (Image* image = _picture.Get()) {
        image->SetSprite(std::move(picture));
    }
    SetSelected(selected);
}

void ProfileIconElement::Select() {
    if (_signalBus != nullptr) {
        _signalBus->Fire(ClickAvaSignal{});
    }
    if (_selected) {
        return;
    }
    // Flag and frame change before the signal goes out, so a listener that receives this entry
    // already finds it selected.
    _selected = true;
    ShowFrame(true);
    if (_signalBus != nullptr) {
        _signalBus->Fire(SelectAvaSignal{this});
    }
}

void ProfileIconElement::DeSelect() { SetSelected(false); }

void ProfileIconElement::SetSelected(bool selected) {
    _selected = selected;
    ShowFrame(selected);
}

void ProfileIconElement::ShowFrame(bool shown) {
    if (Node* frame = _frame.Get()) {
        frame->SetActive(shown);
    }
}

} // namespace twinspot
