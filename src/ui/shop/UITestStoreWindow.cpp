/*
 * Mirrors the test store's current request in a window. The store announces each change, and
 * OnRequestChanged reads the request again and shows, updates or hides everything from it. The Buy
 * and Cancel handlers just pass the answer to the store and never touch the window themselves.
 * Parts and the store must be in place before Initialize subscribes.
 */
#include "ui/shop/UITestStoreWindow.h"

#include "core/di/Container.h"
#include "economy/purchases/PriceUtilities.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/store/TestStore.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/shop/BankOfferTexts.h"

namespace twinspot {

void UITestStoreWindow::SetParts(const Parts& parts) {
    _view = parts.view;
    _header = parts.header;
    _product = parts.product;
    _price = parts.price;
    _notice = parts.notice;
    _state = parts.state;
    _buttons = parts.buttons;
    // The view starts hidden and appears once there is a request to show.
    if (Node* view = _view.Get()) {
        view->SetActive(false);
    }
}

void UITestStoreWindow::Inject(Container& container) {
    WindowBase::Inject(container);
    _store = container.TryResolve<TestStore>().get();
    _localisation = container.TryResolve<LocalisationManager>().get();
}

void UITestStoreWindow::Initialize() {
    if (_store != nullptr && _changed.Token() == 0) {
        _changed = _store->RequestChanged().Add(this, &UITestStoreWindow::OnRequestChanged);
    }
}

void UITestStoreWindow::OnRequestChanged() {
    // The conditional yields a temporary optional, which the const reference keeps alive to the
    // end of the method. A missing store counts as no request, so below this check the store is
    // known to exist.
    const auto& request = _store != nullptr ? _store->CurrentRequest() : std::nullopt;
    if (!request) {
        if (Node* view = _view.Get()) {
            view->SetActive(false);
        }
        // Hide runs only if Show ran before, so repeated changes without a request do not hide the
        // window twice.
        if (_shown) {
            _shown = false;
            WindowBase::Hide();
        }
        return;
    }
    const bool pending = request->state == TestStore::Request::State::Pending;
    if (Text* header = _header.Get()) {
        header->SetText(BankOfferTexts::Localise(_localisation, HEADER_KEY));
    }
    if (Text* product = _product.Get()) {
        product->SetText(request->product.name);
    }
    if (Text* price = _price.Get()) {
        price->SetText(PriceUtilities::GetPriceString(*_store, request->product.id));
    }
    if (Text* notice = _notice.Get()) {
        notice->SetText(BankOfferTexts::Localise(_localisation, NOTICE_KEY));
    }
    if (Text* state = _state.Get()) {
        // Any other state writes an empty text, which removes a pending note left from before.
        state->SetText(pending ? BankOfferTexts::Localise(_localisation, PENDING_KEY) : std::string());
    }
    if (Node* buttons = _buttons.Get()) {
        // While the payment is pending the buttons are hidden, so no second answer can be clicked.
        buttons->SetActive(!pending);
    }
    if (Node* view = _view.Get()) {
        view->SetActive(true);
    }
    // A request that moves to pending while the window is up changes its contents without calling
    // Show again.
    if (!_shown) {
        _shown = true;
        WindowBase::Show();
    }
}

void UITestStoreWindow::OnBuyClick() {
    if (_store != nullptr) {
        _store->Confirm();
    }
}

void UITestStoreWindow::OnCancelClick() {
    if (_store != nullptr) {
        _store->Cancel();
    }
}

void UITestStoreWindow::OnDestroy() { _changed.Disconnect(); }

} // namespace twinspot
