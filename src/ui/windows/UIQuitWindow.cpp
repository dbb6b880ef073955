/*
 * Switches the quit confirmation's view and tells WindowBase only about real changes, so repeated
 * calls do not list the window twice.
 */
#include "ui/windows/UIQuitWindow.h"

namespace twinspot {

void UIQuitWindow::Show() {
    if (Node* view = _view.Get()) {
        view->SetActive(true);
    }
    if (!_shown) {
        _shown = true;
        WindowBase::Show();
    }
}

void UIQuitWindow::Hide() {
    if (Node* view = _view.Get()) {
        view->SetActive(false);
    }
    if (_shown) {
        _shown = false;
        WindowBase::Hide();
    }
}

void UIQuitWindow::OnStayClick() { Hide(); }

void UIQuitWindow::OnQuitClick() {
    if (!_shown) {
        return;
    }
    // Closed before the action runs; a second click then stops at the _shown test.
    Hide();
    if (_quit) {
        _quit();
    }
}

} // namespace twinspot
