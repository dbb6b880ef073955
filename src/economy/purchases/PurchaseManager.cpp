/*
 * Carries a real-money purchase from the request to the granted goods, so that a charge survives a
 * restart and is not granted twice. Start journals the request, arms a timeout and asks the store;
 * the store's answer comes back through OnPurchaseCompleted or OnPurchaseFailed. Completed charges
 * end in Grant, which also serves the charges Recover finds at start. The journal remembers what
 * was asked for, the player record remembers which ids were granted, and _waiting holds the
 * requests of this run that are still unanswered. Initialize has to come before InitializeStore,
 * because recovery needs the loaded journal.
 */
#include "economy/purchases/PurchaseManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

#include "core/log/Log.h"
#include "core/timers/ITimersService.h"
#include "economy/currencies/Currency.h"
#include "economy/currencies/CurrencyConstants.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/purchases/IPurchaseAnalytics.h"
#include "economy/purchases/StoreProducts.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {
namespace {

constexpr const char* LOG_TAG = "PurchaseManager";

// Filled by position, so the order must follow the member order of PurchaseGoods.
PurchaseGoods GoodsOf(const ComplexBankOffer& offer) {
    return {offer.coins, offer.aim, offer.compass, offer.zoom, offer.energy};
}

PurchaseRecord RecordOf(const SimpleBankOffer& offer) {
    PurchaseRecord record;
    record.productId = offer.id;
    record.kind = PurchaseRecord::Kind::Simple;
    record.productType = offer.offerType;
    record.goods.coins = offer.amount;
    return record;
}

PurchaseRecord RecordOf(const ComplexBankOffer& offer) {
    PurchaseRecord record;
    record.productId = offer.id;
    record.kind = PurchaseRecord::Kind::Complex;
    record.productType = offer.offerType;
    record.goods = GoodsOf(offer);
    return record;
}

// Maps 1 to non-consumable and 2 to subscription; any other value, 0 included, counts as
// consumable.
ProductType TypeOf(std::int32_t offerType) {
    return offerType == 1 ? ProductType::NonConsumable : offerType == 2 ? ProductType::Subscription
                                                                        : ProductType::Consumable;
}

} // namespace

PurchaseManager::PurchaseManager(Dependencies dependencies)
    : _store(dependencies.store),
      _currencies(dependencies.currencies),
      _profile(dependencies.profile),
      _analytics(dependencies.analytics),
      _timers(dependencies.timers),
      _answerTimeout(dependencies.answerTimeout),
      _journal(dependencies.dataFolder) {}

PurchaseManager::~PurchaseManager() { Dispose(); }

void PurchaseManager::Initialize() {
    // A non-zero token means the subscription already exists, so a second call neither reloads the
    // journal nor subscribes again.
    if (_completed.Token() != 0) {
        return;
    }
    // Loaded before subscribing, so that the first reported charge can already find its record.
    _journal.Load();
    _completed = _store.PurchaseCompleted().Add(this, &PurchaseManager::OnPurchaseCompleted);
    _failed = _store.PurchaseFailed().Add(this, &PurchaseManager::OnPurchaseFailed);
}

void PurchaseManager::Dispose() {
    if (IsDisposed()) {
        return;
    }
    _completed.Disconnect();
    _failed.Disconnect();
    // The timer callbacks capture this object, so they must be stopped before it goes away. An
    // entry holds a null timer when there is no timer service.
    for (auto& [id, timer] : _waiting) {
        if (timer) {
            timer->Dispose();
        }
    }
    _waiting.clear();
    DisposableObject::Dispose();
}

bool PurchaseManager::InitializeStore(const std::vector<SimpleBankOffer>& simple, const std::vector<ComplexBankOffer>& complex) {
    // Stored before the store is started: recovery below may need the offers to work out the goods
    // of a charge that has no journal record.
    _simpleOffers = simple;
    _complexOffers = complex;
    auto products = StoreProducts::Build(simple, complex);
    if (products.empty()) {
        return false;
    }
    _store.SetCatalogue(std::move(products));
    _store.Initialize();
    // Recovery waits for a ready store and runs once. Running it again would mark purchases still
    // waiting for their answer as dropped. The flag is set first, so that a status listener
    // calling back into this method during recovery does not start it anew.
    if (!_recovered && _store.IsInitialized()) {
        _recovered = true;
        Recover();
    }
    return _store.IsInitialized();
}

bool PurchaseManager::PurchaseSimpleOffer(const SimpleBankOffer& offer) { return Start(RecordOf(offer), offer.price); }

bool PurchaseManager::PurchaseComplexOffer(const ComplexBankOffer& offer) { return Start(RecordOf(offer), offer.price); }

// Returns true when the store was asked, not when the purchase succeeded; the outcome arrives
// later as a status. Each refusal reports its reason before returning false, and nothing is
// journalled until the price and the product have passed their checks.
bool PurchaseManager::Start(PurchaseRecord record, float price) {
    const std::string productId = record.productId;
    if (!StoreProducts::IsPriceUsable(price)) {
        Report(Status::Unavailable, productId, "the offer has no usable price");
        return false;
    }
    if (!_store.IsInitialized() || !_store.GetProductInfo(productId)) {
        Report(Status::Unavailable, productId, "the store does not sell " + productId);
        return false;
    }
    record.purchaseId = NewPurchaseId();
    record.state = PurchaseRecord::State::Requested;
    // Copied out because the record is moved into the journal on the next step, while the id is
    // still needed for the timer and the store.
    const std::string purchaseId = record.purchaseId;
    // Written down first: a charge that comes back after a restart must still find its goods.
    if (const FileResult written = _journal.Add(std::move(record)); !written) {
        Log::Error(LOG_TAG, "The purchase of " + productId + " was not started: " + written.error);
        Report(Status::NotRecorded, productId, written.error);
        return false;
    }
    std::shared_ptr<ITimer> timer;
    if (_timers != nullptr) {
        timer = _timers->AddTimer(_answerTimeout, true, {},
                                  [this, purchaseId, productId](ITimer&) { OnNoAnswer(purchaseId, productId); });
    }
    // The entry and the Waiting status come before Buy, so an answer given inside that call finds
    // its timer to stop, and listeners see Waiting ahead of the result.
    _waiting[purchaseId] = timer;
    Report(Status::Waiting, productId);
    _store.Buy(productId, purchaseId);
    return true;
}

void PurchaseManager::OnPurchaseCompleted(const StorePurchase& purchase) {
    StopWaiting(purchase.purchaseId);
    // The journal goes first because it holds the goods as offered at the time of purchase; the
    // current offers, which may have changed since, are only a fallback.
    if (const PurchaseRecord* record = _journal.Find(purchase.purchaseId)) {
        Grant(*record);
        return;
    }
    PurchaseRecord record;
    if (!RecordFromOffers(purchase, record)) {
        // Left unfinished at the store: a later run that knows the product grants it.
        Log::Error(LOG_TAG, "A charge for " + purchase.productId + " matches no offer: it stays unfinished");
        return;
    }
    Grant(record);
}

// Rebuilds a record from the current offers. A product id present in both lists is taken as the
// complex offer, and the result is false when neither list has it.
bool PurchaseManager::RecordFromOffers(const StorePurchase& purchase, PurchaseRecord& record) const {
    const auto simple = std::ranges::find(_simpleOffers, purchase.productId, &SimpleBankOffer::id);
    const auto complex = std::ranges::find(_complexOffers, purchase.productId, &ComplexBankOffer::id);
    if (complex != _complexOffers.end()) {
        record = RecordOf(*complex);
    } else if (simple != _simpleOffers.end()) {
        record = RecordOf(*simple);
    } else {
        return false;
    }
    // The store's own purchase id is kept, since Grant uses it to recognise a repeated charge and
    // to finish it at the store.
    record.purchaseId = purchase.purchaseId;
    return true;
}

void PurchaseManager::OnPurchaseFailed(const StorePurchase& purchase, const StoreFailure& failure) {
    Log::Error(LOG_TAG, "The purchase of product " + purchase.productId + " has failed with reason " + failure.message);
    StopWaiting(purchase.purchaseId);
    // Has no effect for a purchase the journal does not know, so failures reported for such ids
    // still reach the listeners below.
    _journal.SetState(purchase.purchaseId, PurchaseRecord::State::Dropped);
    switch (failure.reason) {
    case StoreFailure::Reason::UserCancelled:
        Report(Status::Cancelled, purchase.productId, failure.message);
        return;
    case StoreFailure::Reason::ProductUnavailable:
    case StoreFailure::Reason::PurchasingUnavailable:
        Report(Status::Unavailable, purchase.productId, failure.message);
        return;
    case StoreFailure::Reason::PaymentDeclined:
        Report(Status::Failed, purchase.productId, failure.message);
        return;
    }
}

// Grants a charge once per purchase id. The order matters: the goods and the id enter the player
// record, the profile is saved, and only then is the store told to finish and the journal updated.
// If the save fails, the charge stays unfinished at the store, which reports it again at a later
// start.
void PurchaseManager::Grant(const PurchaseRecord& record) {
    PlayerResourcesData& resources = _profile.Data().PlayerResources;
    if (resources.IsPurchaseGranted(record.purchaseId)) {
        // Granted and saved by an earlier run that stopped before the store heard of it.
        _store.FinishPurchase(record.purchaseId);
        _journal.SetState(record.purchaseId, PurchaseRecord::State::Granted);
        return;
    }
    if (_analytics != nullptr) {
        // Without product information there is no price to report, so this report is left out,
        // while the earned coins are still reported.
        if (const auto info = _store.GetProductInfo(record.productId)) {
            // A tiny margin keeps 4.99 from truncating to 498 hundredths.
            const auto hundredths = static_cast<std::int64_t>(std::trunc(info->localizedPrice * 100.0 + 1e-6));
            _analytics->ReportInapp(info->isoCurrencyCode, info->localizedPrice, hundredths,
                                    ProductTypeName(TypeOf(record.productType)), record.productId);
        }
        _analytics->ReportEarn(record.goods.coins,
                               record.kind == PurchaseRecord::Kind::Complex ? COMPLEX_SOURCE : SIMPLE_SOURCE,
                               record.productId);
    }
    Earn(record.goods);
    resources.AddGrantedPurchase(record.purchaseId);
    // The goods and the id in one write; the store forgets the purchase only once they are on disk.
    if (_profile.Save()) {
        _store.FinishPurchase(record.purchaseId);
        _journal.SetState(record.purchaseId, PurchaseRecord::State::Granted);
    }
    // Comes last, since a listener may start another purchase, which appends to the journal and
    // can move the record referred to here.
    Report(Status::Granted, record.productId, {}, record.goods);
}

// Adds the goods of an offer without a purchase: this path records no id, saves no profile and
// reports no status.
void PurchaseManager::EarnCurrencies(const ComplexBankOffer& offer) { Earn(GoodsOf(offer)); }

void PurchaseManager::Earn(const PurchaseGoods& goods) {
    const std::pair<const char*, std::int32_t> amounts[] = {{CurrencyConstants::SOFT, goods.coins},
                                                            {CurrencyConstants::AIM, goods.aim},
                                                            {CurrencyConstants::COMPASS, goods.compass},
                                                            {CurrencyConstants::ZOOM, goods.zoom},
                                                            {CurrencyConstants::ENERGY, goods.energy}};
    for (const auto& [type, amount] : amounts) {
        // Goods an offer lacks are zero and skipped: 500 coins and 2 compasses lead to two Earn
        // calls. An unknown currency is logged and the remaining ones are still granted.
        if (amount <= 0) {
            continue;
        }
        if (Currency* currency = _currencies.GetCurrency(type)) {
            currency->Earn(static_cast<float>(amount));
        } else {
            Log::Error(LOG_TAG, std::string("No currency ") + type + " to grant");
        }
    }
}

// Settles what earlier runs left open, in two passes: charges the store still holds are granted
// first, then the remaining requested records are closed from the granted ids.
void PurchaseManager::Recover() {
    std::vector<std::string> charged;
    for (const StorePurchase& purchase : _store.UnfinishedPurchases()) {
        charged.push_back(purchase.purchaseId);
        OnPurchaseCompleted(purchase);
    }
    // What the store holds no charge for was never charged: the run that asked stopped before the answer.
    const PlayerResourcesData& resources = _profile.Data().PlayerResources;
    for (const auto& record : _journal.Records()) {
        // Charged records were handled in the first pass. One that is still Requested, for
        // instance after a failed save, must stay so that the next start finds its goods.
        if (record.state != PurchaseRecord::State::Requested || std::ranges::find(charged, record.purchaseId) != charged.end()) {
            continue;
        }
        // With A, B and C requested, a charge held for A and the id of B already granted, B
        // becomes Granted and C becomes Dropped.
        _journal.SetState(record.purchaseId, resources.IsPurchaseGranted(record.purchaseId) ? PurchaseRecord::State::Granted
                                                                                            : PurchaseRecord::State::Dropped);
    }
    // Done after the loop, because erasing records inside it would invalidate the iteration.
    _journal.RemoveFinished();
    // Must follow the loop above, which still reads the granted ids that this call removes.
    ForgetFinishedGrants(charged);
}

void PurchaseManager::ForgetFinishedGrants(const std::vector<std::string>& charged) {
    // A granted id guards against one thing only: the store reporting its charge again. The store
    // reports every charge that was not finished, at each start, until it is finished; the charges it
    // holds now are all in `charged` and were just handled. An id granted earlier whose charge the store
    // no longer holds was finished for good and can never be reported again, so it is dropped. Ids of
    // the charges in `charged` stay until a start at which the store no longer holds them (a finish
    // that did not reach the store is reported again), and so do the ids granted later in this run.
    auto& granted = _profile.Data().PlayerResources.MutableGrantedPurchases();
    // With granted ids a and b and a charge held for b, a is erased and the profile is saved once.
    // When nothing is erased, no save takes place.
    const auto dropped = std::erase_if(
        granted, [&](const std::string& id) { return std::ranges::find(charged, id) == charged.end(); });
    if (dropped > 0 && !_profile.Save()) {
        Log::Error(LOG_TAG, "The record without the finished purchases could not be saved; its file keeps them");
    }
}

void PurchaseManager::StopWaiting(const std::string& purchaseId) {
    // An id may be absent: charges recovered from an earlier run never had an entry, and a
    // timed-out one has already lost it.
    const auto found = _waiting.find(purchaseId);
    if (found == _waiting.end()) {
        return;
    }
    // The timer is taken out and the entry erased before Dispose, so a timeout arriving during
    // that call finds nothing in OnNoAnswer and returns.
    const std::shared_ptr<ITimer> timer = std::move(found->second);
    _waiting.erase(found);
    if (timer) {
        timer->Dispose();
    }
}

void PurchaseManager::OnNoAnswer(const std::string& purchaseId, const std::string& productId) {
    // Erasing doubles as the check: zero means the answer came first and the timeout no longer
    // matters.
    if (_waiting.erase(purchaseId) == 0) {
        return;
    }
    Log::Error(LOG_TAG, "The store did not answer the purchase of " + productId);
    _store.Abandon(purchaseId);
    // The record stays: a store that charges after all still finds the goods.
    Report(Status::NoAnswer, productId);
}

void PurchaseManager::Report(Status status, const std::string& productId, std::string detail, PurchaseGoods goods) {
    // The update is built from its own copies before listeners run, so they may change the journal
    // without affecting it. Goods are filled in for Granted and left at their defaults by the
    // other callers.
    _updated.Invoke(Update{status, productId, std::move(detail), goods});
}

// Joins the time in microseconds, 64 random bits and a running number, so that two ids made in the
// same microsecond still differ within a run.
std::string PurchaseManager::NewPurchaseId() {
    static std::random_device device;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto stamp = static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    // Two 32-bit draws form the upper and the lower half of the random part.
    const auto noise = (static_cast<unsigned long long>(device()) << 32U) ^ device();
    // Large enough for the longest id: three numbers of up to 16 hex digits, two dashes and the
    // terminator take 51 characters.
    char id[64];
    std::snprintf(id, sizeof id, "%llx-%llx-%llx", stamp, noise, static_cast<unsigned long long>(++_sequence));
    return id;
}

} // namespace twinspot
