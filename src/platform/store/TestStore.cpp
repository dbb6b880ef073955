/*
 * Simulates a store that handles one purchase at a time. Buy opens _request in the Asking state,
 * and Confirm or Cancel then settles it, Confirm according to _outcome. A successful purchase goes
 * through ChargeRequest, which writes the charge to a JSON file before it raises the completed
 * event. Charges are loaded at construction and count as unfinished until FinishPurchase marks
 * them. SetCatalogue has to come before Initialize, which takes effect only with a catalogue that
 * is not empty.
 */
#include "platform/store/TestStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/log/Log.h"
#include "core/timers/ITimersService.h"
#include "engine/io/AtomicFile.h"

namespace twinspot {
namespace {

constexpr const char* LOG_TAG = "TestStore";
constexpr const char* CORRUPT_SUFFIX = ".corrupt";

} // namespace

// The match is exact and case-sensitive; other text gives no value, and the caller decides what
// that means.
std::optional<TestStore::Outcome> TestStore::ParseOutcome(std::string_view text) {
    if (text == "success") {
        return Outcome::Success;
    }
    if (text == "cancel") {
        return Outcome::Cancel;
    }
    if (text == "failure") {
        return Outcome::Failure;
    }
    if (text == "pending") {
        return Outcome::Pending;
    }
    if (text == "silent") {
        return Outcome::Silent;
    }
    return std::nullopt;
}

TestStore::TestStore(std::filesystem::path dataFolder, ITimersService* timers)
    : _file(std::move(dataFolder) / CHARGES_FILE), _timers(timers) {
    LoadCharges();
}

// The timer's callback captures this, so a timer still running must not outlive the store.
TestStore::~TestStore() { StopPending(); }

void TestStore::SetCatalogue(std::vector<StoreProduct> products) { _catalogue = std::move(products); }

void TestStore::Initialize() { _initialized = !_catalogue.empty(); }

// The pointer leads into _catalogue and holds only until SetCatalogue replaces it.
const StoreProduct* TestStore::FindProduct(const std::string& productId) const {
    const auto found = std::ranges::find(_catalogue, productId, &StoreProduct::id);
    return found != _catalogue.end() ? &*found : nullptr;
}

void TestStore::Buy(const std::string& productId, const std::string& purchaseId) {
    const StorePurchase purchase{purchaseId, productId};
    if (!_initialized) {
        Fail(purchase, StoreFailure::Reason::PurchasingUnavailable, "the store is not initialised");
        return;
    }
    const StoreProduct* product = FindProduct(productId);
    if (product == nullptr) {
        Fail(purchase, StoreFailure::Reason::ProductUnavailable, "the store has no product " + productId);
        return;
    }
    // Only the new purchase is refused; the one in progress goes on undisturbed.
    if (_request) {
        Fail(purchase, StoreFailure::Reason::PurchasingUnavailable, "another purchase is in progress");
        return;
    }
    // The product is copied, so the price charged later does not depend on a catalogue replaced in
    // the meantime.
    _request = Request{purchase, *product, Request::State::Asking};
    _requestChanged.Invoke();
}

std::optional<StoreProductInfo> TestStore::GetProductInfo(const std::string& productId) const {
    const StoreProduct* product = FindProduct(productId);
    if (product == nullptr) {
        return std::nullopt;
    }
    double price = 0.0;
    const char* begin = product->price.data();
    const char* end = begin + product->price.size();
    const auto [last, error] = std::from_chars(begin, end, price);
    // The whole text must be a finite number above zero: "0.99" gives 0.99, while "0,99" stops at
    // the comma and gives no information, as do "0" and "inf".
    if (error != std::errc() || last != end || !std::isfinite(price) || price <= 0.0) {
        return std::nullopt;
    }
    return StoreProductInfo{price, CURRENCY_CODE};
}

std::vector<StorePurchase> TestStore::UnfinishedPurchases() const {
    std::vector<StorePurchase> unfinished;
    for (const auto& charge : _charges) {
        if (!charge.finished) {
            unfinished.push_back({charge.purchaseId, charge.productId});
        }
    }
    return unfinished;
}

void TestStore::FinishPurchase(const std::string& purchaseId) {
    const auto found = std::ranges::find(_charges, purchaseId, &Charge::purchaseId);
    // An unknown or already finished purchase is ignored, so a repeated call writes nothing.
    if (found == _charges.end() || found->finished) {
        return;
    }
    found->finished = true;
    // Unwritten, the charge is handed out again at the next start; the game knows it granted it.
    SaveCharges();
}

void TestStore::Abandon(const std::string& purchaseId) {
    // Works while asking and while pending. EndRequest also stops the timer, so no charge follows,
    // and neither outcome event is raised.
    if (_request && _request->purchase.purchaseId == purchaseId) {
        EndRequest();
    }
}

void TestStore::Confirm() {
    // Only a request still asking can be confirmed, so a second call while it is pending does not
    // start another timer.
    if (!_request || _request->state != Request::State::Asking) {
        return;
    }
    switch (_outcome) {
    case Outcome::Success:
        ChargeRequest();
        return;
    case Outcome::Cancel:
        Cancel();
        return;
    case Outcome::Failure: {
        // Copied because EndRequest clears _request. The request ends before the event is raised,
        // so a handler can call Buy again at once.
        const StorePurchase purchase = _request->purchase;
        EndRequest();
        Fail(purchase, StoreFailure::Reason::PaymentDeclined, "the payment was declined");
        return;
    }
    case Outcome::Pending:
        // From here Cancel has no effect. The timer charges the request after PENDING_SECONDS;
        // without a timers service it stays open until abandoned.
        _request->state = Request::State::Pending;
        if (_timers != nullptr) {
            _pending = _timers->AddTimer(PENDING_SECONDS, false, {}, [this](ITimer&) {
                // Cleared first, so that the EndRequest reached through ChargeRequest finds no
                // timer to dispose of inside its own callback.
                _pending.reset();
                ChargeRequest();
            });
        }
        _requestChanged.Invoke();
        return;
    case Outcome::Silent:
        // No timer is started, so no outcome event comes; the request blocks further purchases
        // until Abandon ends it.
        _request->state = Request::State::Pending;
        _requestChanged.Invoke();
        return;
    }
}

void TestStore::Cancel() {
    if (!_request || _request->state != Request::State::Asking) {
        return;
    }
    const StorePurchase purchase = _request->purchase;
    EndRequest();
    Fail(purchase, StoreFailure::Reason::UserCancelled, "cancelled by the player");
}

// Reached from Confirm directly, or from the timer once a pending purchase is due.
void TestStore::ChargeRequest() {
    if (!_request) {
        return;
    }
    const StorePurchase purchase = _request->purchase;
    _charges.push_back({purchase.purchaseId, purchase.productId, _request->product.price, false});
    // The charge has to be on disk before success is reported, or a restart could lose it. When
    // saving fails it is taken out of _charges again and the purchase is reported as declined, so
    // it is not handed out as unfinished.
    if (!SaveCharges()) {
        _charges.pop_back();
        EndRequest();
        Fail(purchase, StoreFailure::Reason::PaymentDeclined, "the store could not record the payment");
        return;
    }
    EndRequest();
    _completed.Invoke(purchase);
}

void TestStore::Fail(const StorePurchase& purchase, StoreFailure::Reason reason, std::string message) {
    _failed.Invoke(purchase, StoreFailure{reason, std::move(message)});
}

// Stops the timer before the request goes, then tells the listeners, who already see the store
// without a request.
void TestStore::EndRequest() {
    StopPending();
    _request.reset();
    _requestChanged.Invoke();
}

void TestStore::StopPending() {
    if (auto timer = std::move(_pending)) {
        timer->Dispose();
    }
}

void TestStore::LoadCharges() {
    const FileContents contents = AtomicFile::Read(_file);
    // No file means that nothing has been charged yet, which is not an error.
    if (contents.status == FileContents::Status::Missing) {
        return;
    }
    try {
        if (contents.status == FileContents::Status::Failed) {
            // Thrown so that a failed read is handled in the same way as malformed content.
            throw std::runtime_error(contents.error);
        }
        const auto document = nlohmann::json::parse(contents.bytes);
        for (const auto& item : document.at("charges")) {
            _charges.push_back({item.at("purchase").get<std::string>(), item.at("product").get<std::string>(),
                                item.at("price").get<std::string>(), item.at("finished").get<bool>()});
        }
    } catch (const std::exception& e) {
        // An error halfway drops the entries already read, so the list is either complete or
        // empty. The file is then set aside, because the next save would write over it.
        _charges.clear();
        Log::Error(LOG_TAG, _file.string() + " cannot be read (" + e.what() + "); kept as " + CORRUPT_SUFFIX);
        if (const FileResult moved = AtomicFile::KeepAside(_file, CORRUPT_SUFFIX); !moved) {
            Log::Error(LOG_TAG, moved.error);
        }
    }
}

// Writes the whole list anew each time, finished charges included, and leaves it to the caller to
// react to a failure.
bool TestStore::SaveCharges() {
    nlohmann::json charges = nlohmann::json::array();
    for (const auto& charge : _charges) {
        charges.push_back(
            {{"purchase", charge.purchaseId}, {"product", charge.productId}, {"price", charge.price}, {"finished", charge.finished}});
    }
    const FileResult written = AtomicFile::Write(_file, nlohmann::json{{"charges", charges}}.dump(1));
    if (!written) {
        Log::Error(LOG_TAG, written.error);
    }
    return written.ok;
}

} // namespace twinspot
