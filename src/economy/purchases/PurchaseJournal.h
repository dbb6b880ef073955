#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/AtomicFile.h"

namespace twinspot {

// What one purchase grants.
struct PurchaseGoods {
    std::int32_t coins = 0;
    std::int32_t aim = 0;
    std::int32_t compass = 0;
    std::int32_t zoom = 0;
    std::int32_t energy = 0;

    friend bool operator==(const PurchaseGoods&, const PurchaseGoods&) = default;
};

// One purchase the game asked the store for, under its own id, with the goods it grants as the offer
// stood when the player bought it.
struct PurchaseRecord {
    enum class Kind {
        Simple,
        Complex
    };
    enum class State {
        // The store was (or was about to be) asked; its answer is not in.
        Requested,
        // The goods are in the player's record.
        Granted,
        // The store refused, the player cancelled, or the game stopped waiting: nothing was charged.
        Dropped
    };

    std::string purchaseId;
    std::string productId;
    Kind kind = Kind::Simple;
    std::int32_t productType = 0;
    PurchaseGoods goods;
    State state = State::Requested;
};

// The purchases in flight, in "purchases.json" in the data folder, rewritten atomically on every change:
// a purchase is written here before the store is asked, so that a charge the store reports after a
// restart is still matched with its goods.
class PurchaseJournal {
public:
    static constexpr const char* FILE_NAME = "purchases.json";
    static constexpr const char* CORRUPT_SUFFIX = ".corrupt";

    explicit PurchaseJournal(std::filesystem::path dataFolder);

    // Reads the file; a damaged one is kept aside and the journal starts empty.
    void Load();
    // Appends the record and writes the file; on failure the record is not kept.
    FileResult Add(PurchaseRecord record);
    // A failed write is logged: the state in memory still holds for this run.
    void SetState(const std::string& purchaseId, PurchaseRecord::State state);
    // Forgets the records that are no longer in flight.
    void RemoveFinished();

    const PurchaseRecord* Find(const std::string& purchaseId) const;
    const std::vector<PurchaseRecord>& Records() const { return _records; }
    std::filesystem::path FilePath() const { return _file; }

private:
    FileResult Write() const;

    std::filesystem::path _file;
    std::vector<PurchaseRecord> _records;
};

} // namespace twinspot
