/*
 * Stands in for a video with a countdown and reports its start, its full watch and its closing to
 * the adapter. Present resets the state and shows the window, Update runs the countdown, and
 * OnCloseClick hides it. Reaching zero does not close the window; it stays up with the earned text
 * until the close click.
 */
#include "ui/ads/TestAdWindow.h"

#include <cmath>

#include "core/di/Container.h"
#include "core/utils/Format.h"
#include "engine/frame/EngineClock.h"
#include "ui/localisation/LocalisationManager.h"

namespace twinspot {

void TestAdWindow::Inject(Container& container) {
    WindowBase::Inject(container);
    SetLocalisation(container.TryResolve<LocalisationManager>().get());
    SetAdapter(container.TryResolve<TestAdAdapter>().get());
}

// The old adapter is told to forget this window before the new one learns of it, so a replaced
// adapter keeps no pointer here. Passing null only detaches.
void TestAdWindow::SetAdapter(TestAdAdapter* adapter) {
    if (_adapter != nullptr) {
        _adapter->SetScreen(nullptr);
    }
    _adapter = adapter;
    if (adapter != nullptr) {
        adapter->SetScreen(this);
    }
}

// Without a localisation manager the key itself is shown.
std::string TestAdWindow::Localised(const char* key) const {
    return _localisation != nullptr ? _localisation->GetLocalization(key) : std::string(key);
}

void TestAdWindow::Present(float watchSeconds) {
    _remaining = watchSeconds;
    // No positive countdown rounds up to -1, so the first write sets the text even if the last run
    // stopped on the same second.
    _shownSeconds = -1;
    _watched = false;
    _started = false;
    if (Node* view = _view.Get()) {
        view->SetActive(true);
    }
    WriteCountdown();
    if (!_shown) {
        _shown = true;
        WindowBase::Show();
    }
}

void TestAdWindow::Update() {
    if (!_shown || _watched) {
        return;
    }
    if (!_started) {
        // The first frame on screen: the video has started; the countdown runs from the next one.
        _started = true;
        if (_adapter != nullptr) {
            _adapter->OnVideoStarted();
        }
        return;
    }
    // Unscaled time keeps the countdown going at its normal pace when game time is slowed or
    // stopped.
    _remaining -= Time::UnscaledDeltaTime();
    if (_remaining <= 0.0f) {
        _remaining = 0.0f;
        // Update returns early from now on, so the adapter hears of a full watch once per Present.
        _watched = true;
        if (_adapter != nullptr) {
            _adapter->OnWatchedToEnd();
        }
    }
    WriteCountdown();
}

void TestAdWindow::WriteCountdown() {
    Text* text = _countdown.Get();
    if (text == nullptr) {
        return;
    }
    if (_watched) {
        text->SetText(Localised(EARNED_KEY));
        return;
    }
    // Rounding up shows 5 with 4.2 seconds left and 1 with 0.3 left, so zero does not appear
    // before the end. The label is rewritten only when the whole second changes.
    const int seconds = static_cast<int>(std::ceil(_remaining));
    if (seconds != _shownSeconds) {
        _shownSeconds = seconds;
        text->SetText(Format::Indexed(Localised(COUNTDOWN_KEY), std::to_string(seconds)));
    }
}

void TestAdWindow::OnCloseClick() {
    if (!_shown) {
        return;
    }
    // Cleared first, so another click does nothing. The adapter is told last, when the window is
    // already hidden; a Present made from OnClosed would therefore not be undone here.
    _shown = false;
    if (Node* view = _view.Get()) {
        view->SetActive(false);
    }
    WindowBase::Hide();
    if (_adapter != nullptr) {
        _adapter->OnClosed();
    }
}

// Detaches from the adapter, which would otherwise keep a pointer to a destroyed window.
void TestAdWindow::OnDestroy() { SetAdapter(nullptr); }

} // namespace twinspot
