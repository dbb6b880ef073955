#include "configs/GameConfigWrapper.h"

#include <nlohmann/json.hpp>

#include "core/log/Log.h"

namespace twinspot {
namespace {

using nlohmann::json;

constexpr const char* LOG_COMPONENT = "GameConfigWrapper";

// Record readers, declared ahead because the readers of nested records call each other.
void ReadFields(const json& o, RoundInfo& r);
void ReadFields(const json& o, LevelBalanceInfo& r);
void ReadFields(const json& o, LevelBalanceLibrary& r);
void ReadFields(const json& o, PictureLibrary& r);
void ReadFields(const json& o, BoostOffer& r);
void ReadFields(const json& o, SimpleBankOffer& r);
void ReadFields(const json& o, ComplexBankOffer& r);
void ReadFields(const json& o, BackgroundLoadingConfigItem& r);
void ReadFields(const json& o, BackgroundLoadingConfig& r);
void ReadFields(const json& o, RewardItemInfo& r);
void ReadFields(const json& o, TournamentRewardsItem& r);
void ReadFields(const json& o, TournamentRewardsConfig& r);
void ReadFields(const json& o, DailyRewardItemData& r);
void ReadFields(const json& o, DailyRewardsConfig& r);
void ReadFields(const json& o, StartResource& r);
void ReadFields(const json& o, StartProfile& r);
void ReadFields(const json& o, CommonConfig& r);
void ReadFields(const json& o, BotRemoteConfig& r);

// Reads an optional member; a member of the wrong type throws json::type_error.
template <class T>
void Optional(const json& object, const char* key, T& out);

template <class T>
T ReadValue(const json& value);

template <class T>
std::vector<T> ReadArray(const json& value) {
    std::vector<T> items;
    for (const auto& item : value.get_ref<const json::array_t&>()) {
        items.push_back(ReadValue<T>(item));
    }
    return items;
}

template <class T>
void Optional(const json& object, const char* key, T& out) {
    if (auto it = object.find(key); it != object.end() && !it->is_null()) {
        out = ReadValue<T>(*it);
    }
}

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
T ReadValue(const json& value) {
    if constexpr (IsVector<T>::value) {
        return ReadArray<typename T::value_type>(value);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        if (!value.is_number_integer()) {
            throw json::type_error::create(302, "expected an integer, found " + std::string(value.type_name()), &value);
        }
        const auto number = value.get<std::int64_t>();
        if (number < INT32_MIN || number > INT32_MAX) {
            throw json::out_of_range::create(406, "integer out of 32-bit range", &value);
        }
        return static_cast<std::int32_t>(number);
    } else if constexpr (std::is_same_v<T, float>) {
        if (!value.is_number()) {
            throw json::type_error::create(302, "expected a number, found " + std::string(value.type_name()), &value);
        }
        return value.get<float>();
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return value.get<T>();
    } else if constexpr (std::is_same_v<T, BankLabelType>) {
        return static_cast<BankLabelType>(ReadValue<std::int32_t>(value));
    } else {
        if (!value.is_object()) {
            throw json::type_error::create(302, "expected an object, found " + std::string(value.type_name()), &value);
        }
        T record;
        ReadFields(value, record);
        return record;
    }
}

void ReadFields(const json& o, RoundInfo& r) {
    Optional(o, "pictureCount", r.pictureCount);
    Optional(o, "differenceCount", r.differenceCount);
    Optional(o, "time", r.time);
}
void ReadFields(const json& o, LevelBalanceInfo& r) {
    Optional(o, "minDifficulty", r.minDifficulty);
    Optional(o, "maxDifficulty", r.maxDifficulty);
    Optional(o, "rounds", r.rounds);
    Optional(o, "easyMode", r.easyMode);
    Optional(o, "hardMode", r.hardMode);
}
void ReadFields(const json& o, LevelBalanceLibrary& r) {
    Optional(o, "repeatAfter", r.repeatAfter);
    Optional(o, "levels", r.levels);
}
void ReadFields(const json& o, PictureLibrary& r) { Optional(o, "pictures", r.pictures); }
void ReadFields(const json& o, BoostOffer& r) {
    Optional(o, "type", r.type);
    Optional(o, "count", r.count);
    Optional(o, "price", r.price);
    Optional(o, "unlimited", r.unlimited);
    Optional(o, "inGame", r.inGame);
}
void ReadFields(const json& o, SimpleBankOffer& r) {
    Optional(o, "offerType", r.offerType);
    Optional(o, "id", r.id);
    Optional(o, "amount", r.amount);
    Optional(o, "price", r.price);
    Optional(o, "label", r.label);
}
void ReadFields(const json& o, ComplexBankOffer& r) {
    Optional(o, "offerType", r.offerType);
    Optional(o, "type", r.type);
    Optional(o, "id", r.id);
    Optional(o, "coins", r.coins);
    Optional(o, "price", r.price);
    Optional(o, "label", r.label);
    Optional(o, "energy", r.energy);
    Optional(o, "zoom", r.zoom);
    Optional(o, "aim", r.aim);
    Optional(o, "compass", r.compass);
}
void ReadFields(const json& o, BackgroundLoadingConfigItem& r) {
    Optional(o, "diffCount", r.diffCount);
    Optional(o, "count", r.count);
}
void ReadFields(const json& o, BackgroundLoadingConfig& r) { Optional(o, "items", r.items); }
void ReadFields(const json& o, RewardItemInfo& r) {
    Optional(o, "type", r.type);
    Optional(o, "amount", r.amount);
}
void ReadFields(const json& o, TournamentRewardsItem& r) { Optional(o, "items", r.items); }
void ReadFields(const json& o, TournamentRewardsConfig& r) {
    Optional(o, "ranks", r.ranks);
    Optional(o, "lastRewardForNextPlaces", r.lastRewardForNextPlaces);
}
void ReadFields(const json& o, DailyRewardItemData& r) {
    Optional(o, "day", r.day);
    Optional(o, "items", r.items);
}
void ReadFields(const json& o, DailyRewardsConfig& r) { Optional(o, "items", r.items); }
void ReadFields(const json& o, StartResource& r) {
    Optional(o, "Type", r.Type);
    Optional(o, "Value", r.Value);
}
void ReadFields(const json& o, StartProfile& r) { Optional(o, "Resources", r.Resources); }
void ReadFields(const json& o, CommonConfig& r) {
    Optional(o, "energyRefillPrice", r.energyRefillPrice);
    Optional(o, "adReward", r.adReward);
    Optional(o, "priceMissClick", r.priceMissClick);
    Optional(o, "priceNoTry", r.priceNoTry);
}
void ReadFields(const json& o, BotRemoteConfig& r) {
    Optional(o, "UseLimits", r.UseLimits);
    Optional(o, "MinChanceLimit", r.MinChanceLimit);
    Optional(o, "MaxChanceLimit", r.MaxChanceLimit);
    Optional(o, "RoundTimeCurvePower", r.RoundTimeCurvePower);
    Optional(o, "PlayerMatchCurvePower", r.PlayerMatchCurvePower);
    Optional(o, "BotMatchCurvePower", r.BotMatchCurvePower);
    Optional(o, "PrevMatchCurvePower", r.PrevMatchCurvePower);
    Optional(o, "DiffWithPlayerCurvePower", r.DiffWithPlayerCurvePower);
    Optional(o, "MaxTimeBetweenMatches", r.MaxTimeBetweenMatches);
    Optional(o, "LastDiffPenalty", r.LastDiffPenalty);
    Optional(o, "SuperEasyCoefficient", r.SuperEasyCoefficient);
    Optional(o, "EasyCoefficient", r.EasyCoefficient);
    Optional(o, "NormalCoefficient", r.NormalCoefficient);
    Optional(o, "HardCoefficient", r.HardCoefficient);
    Optional(o, "SuperHardCoefficient", r.SuperHardCoefficient);
}

// Parses `text` with `read` into a fresh value and hands it to `store` only when everything was read.
template <class Read>
bool ParseInto(std::string_view key, std::string_view text, bool emptyIsRecord, Read&& read) {
    try {
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
            if (!emptyIsRecord) {
                Log::Error(LOG_COMPONENT, std::string(key) + ": no value");
                return false;
            }
            read(json::object());
            return true;
        }
        read(json::parse(text));
        return true;
    } catch (const json::exception& e) {
        Log::Error(LOG_COMPONENT, std::string(key) + ": " + e.what());
        return false;
    }
}

template <class Record>
bool ParseRecord(std::string_view key, std::string_view text, Record& target) {
    return ParseInto(key, text, true, [&](const json& root) { target = ReadValue<Record>(root); });
}

// The bank keys hold an object whose member `member` is the offer list; without it the parse fails.
template <class Offer>
bool ParseBankList(std::string_view key, std::string_view text, const char* member, std::vector<Offer>& target) {
    return ParseInto(key, text, false, [&](const json& root) {
        if (!root.is_object() || !root.contains(member)) {
            throw json::out_of_range::create(403, std::string("member \"") + member + "\" not found", &root);
        }
        target = ReadArray<Offer>(root.at(member));
    });
}

} // namespace

bool GameConfigWrapper::SetPicturesConfigFromJson(std::string_view json) {
    return ParseRecord("Pictures", json, PicturesConfig);
}
bool GameConfigWrapper::SetLevelsConfigFromJson(std::string_view json) {
    return ParseRecord("Levels", json, LevelsConfig);
}
bool GameConfigWrapper::SetBoostOffersConfigFromJson(std::string_view text) {
    return ParseInto("BoostOffers", text, true, [&](const json& root) {
        if (!root.is_object()) {
            throw json::type_error::create(302, "expected an object", &root);
        }
        BoostOffersMap offers;
        for (const auto& [currency, list] : root.items()) {
            offers[currency] = ReadArray<BoostOffer>(list);
        }
        BoostOffersConfig = std::move(offers);
    });
}
bool GameConfigWrapper::SetSimpleBankOffersConfigFromJson(std::string_view json) {
    return ParseBankList("SimpleBankOffers", json, "simple", SimpleBankOffersConfig);
}
bool GameConfigWrapper::SetComplexBankOffersConfigFromJson(std::string_view json) {
    return ParseBankList("ComplexBankOffers", json, "complex", ComplexBankOffersConfig);
}
bool GameConfigWrapper::SetBackgroundLoadingConfigFromJson(std::string_view json) {
    return ParseRecord("BackgroundLoadingConfig", json, BackgroundLoadingConfig);
}
bool GameConfigWrapper::SetTournamentRewardsConfigFromJson(std::string_view json) {
    return ParseRecord("TournamentRewards", json, TournamentRewardsConfig);
}
bool GameConfigWrapper::SetDailyRewardsConfigFromJson(std::string_view json) {
    return ParseRecord("DailyRewards", json, DailyRewardsConfig);
}
bool GameConfigWrapper::SetStartProfileConfigFromJson(std::string_view json) {
    return ParseRecord("StartProfile", json, StartProfileConfig);
}
bool GameConfigWrapper::SetCommonConfigFromJson(std::string_view json) {
    return ParseRecord("CommonConfig", json, CommonConfig);
}
bool GameConfigWrapper::SetBotConfigFromJson(std::string_view json) {
    return ParseRecord("BotConfigProduction", json, BotConfig);
}

} // namespace twinspot
