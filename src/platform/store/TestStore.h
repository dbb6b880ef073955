#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/Event.h"
#include "platform/store/IStore.h"

namespace twinspot {

class ITimer;
class ITimersService;

// The store of the desktop build: no money changes hands. A purchase waits for the player's answer in the
// store's own window (Confirm or Cancel); what Confirm does is the outcome set for tests (success by
// default). A success is a "charge": it is written to CHARGES_FILE in the data folder before the game
// hears of it, and stays unfinished there until the game finishes it, so a test can compare what was
// charged with what was granted, and a charge survives a killed game.
class TestStore final : public IStore {
public:
    static constexpr const char* CHARGES_FILE = "test_store.json";
    static constexpr const char* CURRENCY_CODE = "USD";
    // Game seconds a pending payment takes before it succeeds.
    static constexpr float PENDING_SECONDS = 2.0f;

    enum class Outcome {
        Success,
        Cancel,
        Failure,
        // The payment is pending for PENDING_SECONDS, then succeeds.
        Pending,
        // The store never answers.
        Silent
    };

    // "success", "cancel", "failure", "pending", "silent".
    static std::optional<Outcome> ParseOutcome(std::string_view text);

    // The purchase waiting for the player's answer, and where it stands.
    struct Request {
        enum class State {
            Asking,
            Pending
        };

        StorePurchase purchase;
        StoreProduct product;
        State state = State::Asking;
    };

    struct Charge {
        std::string purchaseId;
        std::string productId;
        std::string price;
        bool finished = false;
    };

    // timers (may be null: a pending payment then never ends) runs the pending payments.
    TestStore(std::filesystem::path dataFolder, ITimersService* timers);
    ~TestStore() override;
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    void SetCatalogue(std::vector<StoreProduct> products) override;
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void Buy(const std::string& productId, const std::string& purchaseId) override;
    std::optional<StoreProductInfo> GetProductInfo(const std::string& productId) const override;
    std::vector<StorePurchase> UnfinishedPurchases() const override;
    void FinishPurchase(const std::string& purchaseId) override;
    void Abandon(const std::string& purchaseId) override;
    CompletedEvent::Sink PurchaseCompleted() override { return _completed; }
    FailedEvent::Sink PurchaseFailed() override { return _failed; }

    void SetOutcome(Outcome outcome) { _outcome = outcome; }
    Outcome GetOutcome() const { return _outcome; }
    const std::optional<Request>& CurrentRequest() const { return _request; }
    // The request appeared, changed state or ended.
    Event<>::Sink RequestChanged() { return _requestChanged; }
    // The player's Buy in the store's window: applies the outcome.
    void Confirm();
    // The player's Cancel in the store's window.
    void Cancel();

    const std::vector<Charge>& Charges() const { return _charges; }

private:
    const StoreProduct* FindProduct(const std::string& productId) const;
    void Fail(const StorePurchase& purchase, StoreFailure::Reason reason, std::string message);
    void EndRequest();
    void ChargeRequest();
    void StopPending();
    void LoadCharges();
    bool SaveCharges();

    std::filesystem::path _file;
    ITimersService* _timers;
    std::vector<StoreProduct> _catalogue;
    std::vector<Charge> _charges;
    std::optional<Request> _request;
    std::shared_ptr<ITimer> _pending;
    Outcome _outcome = Outcome::Success;
    bool _initialized = false;
    CompletedEvent _completed;
    FailedEvent _failed;
    Event<> _requestChanged;
};

} // namespace twinspot
