/*
 * Shows one of two views in a shared window: the paid reward or the no-video message. Both calls
 * go through Open, which makes exactly one of the views active, and Hide undoes the showing. View
 * and label references that are not set are skipped.
 */
#include "ui/ads/AdsPopup.h"

#include "core/utils/Format.h"

namespace twinspot {

void AdsPopup::ShowReward(std::int32_t amount) {
    if (Text* label = _coinLabel.Get()) {
        label->SetText("+" + Format::NumberWithSpace(amount));
    }
    Open(true);
}

void AdsPopup::ShowNoVideo() {
    Open(false);
}

void AdsPopup::Open(bool reward) {
    if (Node* view = _rewardView.Get()) {
        view->SetActive(reward);
    }
    if (Node* view = _noVideoView.Get()) {
        view->SetActive(!reward);
    }
    if (Node* view = _view.Get()) {
        view->SetActive(true);
    }
    // A call while the window is already up only switches the views. The flag pairs one base Show
    // with one base Hide.
    if (!_shown) {
        _shown = true;
        WindowBase::Show();
    }
}

void AdsPopup::Hide() {
    if (Node* view = _view.Get()) {
        view->SetActive(false);
    }
    if (_shown) {
        _shown = false;
        WindowBase::Hide();
    }
}

} // namespace twinspot
