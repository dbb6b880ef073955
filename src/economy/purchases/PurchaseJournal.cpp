/*
 * Keeps the list of purchases in memory and mirrors it to one JSON file. Load fills the list, and
 * each change goes through Write, which serialises the whole list again. The methods differ in how
 * they treat a failed write: Add undoes its change and returns the error, while SetState and
 * RemoveFinished keep theirs and log it. The name and parse helpers must stay exact inverses,
 * since a name that does not parse makes Load reject the entire file.
 */
#include "economy/purchases/PurchaseJournal.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/log/Log.h"

namespace twinspot {
namespace {

using Json = nlohmann::json;

constexpr const char* LOG_TAG = "PurchaseJournal";

const char* KindName(PurchaseRecord::Kind kind) { return kind == PurchaseRecord::Kind::Complex ? "complex" : "simple"; }

const char* StateName(PurchaseRecord::State state) {
    switch (state) {
    case PurchaseRecord::State::Requested:
        return "requested";
    case PurchaseRecord::State::Granted:
        return "granted";
    case PurchaseRecord::State::Dropped:
        return "dropped";
    }
    return "requested";
}

PurchaseRecord::State ParseState(const std::string& text) {
    if (text == "requested") {
        return PurchaseRecord::State::Requested;
    }
    if (text == "granted") {
        return PurchaseRecord::State::Granted;
    }
    if (text == "dropped") {
        return PurchaseRecord::State::Dropped;
    }
    throw std::runtime_error("unknown purchase state " + text);
}

PurchaseRecord::Kind ParseKind(const std::string& text) {
    if (text == "simple") {
        return PurchaseRecord::Kind::Simple;
    }
    if (text == "complex") {
        return PurchaseRecord::Kind::Complex;
    }
    throw std::runtime_error("unknown purchase kind " + text);
}

Json ToJson(const PurchaseRecord& record) {
    const PurchaseGoods& goods = record.goods;
    return {{"id", record.purchaseId},
            {"product", record.productId},
            {"kind", KindName(record.kind)},
            {"productType", record.productType},
            {"goods",
             {{"coins", goods.coins}, {"aim", goods.aim}, {"compass", goods.compass}, {"zoom", goods.zoom}, {"energy", goods.energy}}},
            {"state", StateName(record.state)}};
}

// Each field is required: at() throws on a missing key and get throws on a wrong type. A key added
// here without a fallback would therefore make Load discard files written before it existed.
PurchaseRecord FromJson(const Json& item) {
    PurchaseRecord record;
    record.purchaseId = item.at("id").get<std::string>();
    record.productId = item.at("product").get<std::string>();
    record.kind = ParseKind(item.at("kind").get<std::string>());
    record.productType = item.at("productType").get<std::int32_t>();
    const Json& goods = item.at("goods");
    // Filled by position, so the order must follow the member order of PurchaseGoods.
    record.goods = {goods.at("coins").get<std::int32_t>(), goods.at("aim").get<std::int32_t>(),
                    goods.at("compass").get<std::int32_t>(), goods.at("zoom").get<std::int32_t>(),
                    goods.at("energy").get<std::int32_t>()};
    record.state = ParseState(item.at("state").get<std::string>());
    return record;
}

} // namespace

PurchaseJournal::PurchaseJournal(std::filesystem::path dataFolder) : _file(std::move(dataFolder) / FILE_NAME) {}

void PurchaseJournal::Load() {
    _records.clear();
    const FileContents contents = AtomicFile::Read(_file);
    // A missing file is the normal first start, so it leaves an empty list and logs nothing.
    if (contents.status == FileContents::Status::Missing) {
        return;
    }
    try {
        // A failed read is thrown on purpose, to share the handling of a damaged document below.
        if (contents.status == FileContents::Status::Failed) {
            throw std::runtime_error(contents.error);
        }
        const Json document = Json::parse(contents.bytes);
        for (const Json& item : document.at("purchases")) {
            _records.push_back(FromJson(item));
        }
    } catch (const std::exception& e) {
        // Drops what was parsed before the error: two good entries followed by a bad third leave
        // none.
        _records.clear();
        Log::Error(LOG_TAG, _file.string() + " cannot be read (" + e.what() + "); kept as " + CORRUPT_SUFFIX);
        // Moved away because the next Write targets the same path and would replace the damaged
        // content.
        if (const FileResult moved = AtomicFile::KeepAside(_file, CORRUPT_SUFFIX); !moved) {
            Log::Error(LOG_TAG, moved.error);
        }
    }
}

FileResult PurchaseJournal::Add(PurchaseRecord record) {
    _records.push_back(std::move(record));
    FileResult written = Write();
    if (!written) {
        // Write does not touch the list, so the last element is still the record just appended.
        _records.pop_back();
    }
    return written;
}

void PurchaseJournal::SetState(const std::string& purchaseId, PurchaseRecord::State state) {
    const auto found = std::ranges::find(_records, purchaseId, &PurchaseRecord::purchaseId);
    // An unknown id is ignored, and an unchanged state costs no disk write.
    if (found == _records.end() || found->state == state) {
        return;
    }
    // Changed in place, without moving elements, so callers may hold a reference to a record or
    // loop over Records() across this call.
    found->state = state;
    if (const FileResult written = Write(); !written) {
        Log::Error(LOG_TAG, written.error);
    }
}

void PurchaseJournal::RemoveFinished() {
    const auto removed = std::erase_if(_records, [](const PurchaseRecord& r) { return r.state != PurchaseRecord::State::Requested; });
    if (removed == 0) {
        return;
    }
    if (const FileResult written = Write(); !written) {
        Log::Error(LOG_TAG, written.error);
    }
}

// The pointer leads into the vector: a later Add, RemoveFinished or Load can invalidate it. An
// unknown id gives null.
const PurchaseRecord* PurchaseJournal::Find(const std::string& purchaseId) const {
    const auto found = std::ranges::find(_records, purchaseId, &PurchaseRecord::purchaseId);
    return found != _records.end() ? &*found : nullptr;
}

FileResult PurchaseJournal::Write() const {
    Json purchases = Json::array();
    for (const auto& record : _records) {
        purchases.push_back(ToJson(record));
    }
    return AtomicFile::Write(_file, Json{{"purchases", purchases}}.dump(1));
}

} // namespace twinspot
