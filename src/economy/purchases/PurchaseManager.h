#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "configs/ConfigRecords.h"
#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "core/lifetime/DisposableObject.h"
#include "economy/purchases/PurchaseJournal.h"
#include "platform/store/IStore.h"

namespace twinspot {

class CurrencyManager;
class IPurchaseAnalytics;
class ITimer;
class ITimersService;
class PlayerProfile;

// Real-money purchases of the bank's offers, each exactly once. A purchase gets its own id and is written
// to the journal before the store is asked. When the store reports the charge, the goods and the id land
// in the player's record in one save; only then is the store told the purchase is finished. So a game
// stopped at any moment either finds the charge unfinished at the next start and grants it then, or finds
// the id in the record and only finishes it: never twice, and never charged without a grant.
class PurchaseManager final : public DisposableObject {
public:
    // Real seconds the shop waits for the store's answer before it gives up on the purchase.
    static constexpr float ANSWER_TIMEOUT = 30.0f;
    static constexpr const char* SIMPLE_SOURCE = "coins_pack-bought";
    static constexpr const char* COMPLEX_SOURCE = "complex_pack-bought";

    enum class Status {
        // The store has been asked.
        Waiting,
        Granted,
        Cancelled,
        Failed,
        // The store did not answer in time; nothing was charged.
        NoAnswer,
        // The offer cannot be bought: no usable price, or the store does not know it or is not ready.
        Unavailable,
        // The purchase could not be written down, so the store was not asked.
        NotRecorded
    };

    struct Update {
        Status status = Status::Waiting;
        std::string productId;
        // The store's or the file system's reason, for the failures.
        std::string detail;
        PurchaseGoods goods;
    };

    struct Dependencies {
        IStore& store;
        CurrencyManager& currencies;
        PlayerProfile& profile;
        IPurchaseAnalytics* analytics = nullptr;
        ITimersService* timers = nullptr;
        std::filesystem::path dataFolder;
        float answerTimeout = ANSWER_TIMEOUT;
    };

    explicit PurchaseManager(Dependencies dependencies);
    ~PurchaseManager() override;

    // Subscribes to the store's two events.
    void Initialize();
    // Hands the offers' products to the store and initialises it, then grants what an earlier run left
    // charged but ungranted. False when there is no product to sell.
    bool InitializeStore(const std::vector<SimpleBankOffer>& simple, const std::vector<ComplexBankOffer>& complex);
    bool IsStoreInitialized() const { return _store.IsInitialized(); }

    // Start buying; false (with an Update saying why) when the purchase cannot start.
    bool PurchaseSimpleOffer(const SimpleBankOffer& offer);
    bool PurchaseComplexOffer(const ComplexBankOffer& offer);
    // The goods of a complex offer: coins, aim, compass, zoom, energy, each when above 0.
    void EarnCurrencies(const ComplexBankOffer& offer);

    Event<const Update&>::Sink Updated() { return _updated; }
    // Purchases the store has been asked for and has not answered.
    std::size_t WaitingCount() const { return _waiting.size(); }
    const PurchaseJournal& Journal() const { return _journal; }

    void Dispose() override;

private:
    bool Start(PurchaseRecord record, float price);
    void OnPurchaseCompleted(const StorePurchase& purchase);
    void OnPurchaseFailed(const StorePurchase& purchase, const StoreFailure& failure);
    void Grant(const PurchaseRecord& record);
    void Earn(const PurchaseGoods& goods);
    void Recover();
    // Keeps in the record only the granted ids whose charges the store still holds.
    void ForgetFinishedGrants(const std::vector<std::string>& charged);
    // A charge the journal does not know: the configured offer of the product, when there is one.
    bool RecordFromOffers(const StorePurchase& purchase, PurchaseRecord& record) const;
    void StopWaiting(const std::string& purchaseId);
    void OnNoAnswer(const std::string& purchaseId, const std::string& productId);
    void Report(Status status, const std::string& productId, std::string detail = {}, PurchaseGoods goods = {});
    std::string NewPurchaseId();

    IStore& _store;
    CurrencyManager& _currencies;
    PlayerProfile& _profile;
    IPurchaseAnalytics* _analytics;
    ITimersService* _timers;
    float _answerTimeout;
    PurchaseJournal _journal;
    std::vector<SimpleBankOffer> _simpleOffers;
    std::vector<ComplexBankOffer> _complexOffers;
    std::map<std::string, std::shared_ptr<ITimer>> _waiting;
    Connection _completed;
    Connection _failed;
    Event<const Update&> _updated;
    std::uint64_t _sequence = 0;
    bool _recovered = false;
};

} // namespace twinspot
