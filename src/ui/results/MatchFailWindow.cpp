/*
 * Presents a lost match: Show replaces the running count and the pending tap callback, but opens
 * the window base only if it was closed. A tap does not wait for the count to finish, and Hide
 * stops the count without calling the callback.
 */
#include "ui/results/MatchFailWindow.h"

#include "ui/results/UiTweens.h"

namespace twinspot {

void MatchFailWindow::SetHeader(TextLocalizationComponent* header, std::string outpacedKey, std::string leftKey) {
    _header = header;
    _outpacedKey = std::move(outpacedKey);
    _leftKey = std::move(leftKey);
}

void MatchFailWindow::Show(std::int32_t score, MatchLoss loss, std::function<void()> tapCallback) {
    StopCounter();
    if (TextLocalizationComponent* header = _header.Get()) {
        header->ChangeLocalisationKey(loss == MatchLoss::Left ? _leftKey : _outpacedKey);
    }
    _tapCallback = std::move(tapCallback);
    if (Text* counter = _totalMedalCount.Get()) {
        _counterTextFuture = UiTweens::Count(*counter, 0, score, _counterAnimationTime);
        // A pooled future that ended may serve someone else: forget it when it ends.
        _counterTextFuture->AddListener([this](IFuture&) { _counterTextFuture.reset(); });
        _counterTextFuture->Run();
    }
    if (Node* view = _currentView.Get()) {
        view->SetActive(true);
    }
    if (!_isShown) {
        _isShown = true;
        WindowBase::Show();
    }
}

void MatchFailWindow::OnTap() {
    // The callback is taken out before it runs, so one that calls Show again can store its
    // successor without it being cleared here.
    if (auto callback = std::move(_tapCallback)) {
        _tapCallback = nullptr;
        callback();
    }
}

void MatchFailWindow::StopCounter() {
    // Taken out of the member first, because the count's own listener resets that member when the
    // count ends.
    if (auto counter = std::move(_counterTextFuture)) {
        counter->Cancel();
    }
}

void MatchFailWindow::Hide() {
    StopCounter();
    if (Node* view = _currentView.Get()) {
        view->SetActive(false);
    }
    if (_isShown) {
        _isShown = false;
        WindowBase::Hide();
    }
}

void MatchFailWindow::OnDestroy() { StopCounter(); }

} // namespace twinspot
