/*
 * Turns the JSON text of each configuration key into a typed record. A Fields list names the
 * members of a record, ReadFields walks it, and ReadValue converts each value according to its C++
 * type, calling itself for lists and nested records. Errors travel as JSON exceptions and are
 * caught at two levels: Optional catches them for one member, which keeps its default, and
 * ParseInto catches the rest, which fail the whole key. Each setter replaces its record only after
 * a complete read, so a false return leaves the earlier record in place.
 */
#include "configs/GameConfigWrapper.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>

#include "core/log/Log.h"

namespace twinspot {
namespace {

using nlohmann::json;

constexpr const char* LOG_COMPONENT = "GameConfigWrapper";

// One member of a record: its JSON key and where it is stored; for an integer that names a member of an
// enumeration, the values the enumeration has.
template <class R, class T>
struct Field {
    const char* key;
    // The type of this member pointer decides which branch of ReadValue converts the value.
    T R::*member;
    // Both limits are inclusive and apply to 32-bit integer members only; the defaults let every
    // such value through.
    std::int32_t min = INT32_MIN;
    std::int32_t max = INT32_MAX;
};

// The members each record reads, in reading order. Every record read as an object has its list here.
template <class R>
struct Fields;

// A member left out of its record's list is never read and keeps its default. Keys are compared
// exactly, including case.
template <>
struct Fields<RoundInfo> {
    static constexpr std::tuple list{Field{"pictureCount", &RoundInfo::pictureCount},
                                     Field{"differenceCount", &RoundInfo::differenceCount},
                                     Field{"time", &RoundInfo::time}};
};
template <>
struct Fields<LevelBalanceInfo> {
    // A difficulty of 5 is outside the limits, so it is logged and the member keeps its default 0.
    static constexpr std::tuple list{
        Field{"minDifficulty", &LevelBalanceInfo::minDifficulty, MIN_BOT_DIFFICULTY, MAX_BOT_DIFFICULTY},
        Field{"maxDifficulty", &LevelBalanceInfo::maxDifficulty, MIN_BOT_DIFFICULTY, MAX_BOT_DIFFICULTY},
        Field{"rounds", &LevelBalanceInfo::rounds}, Field{"easyMode", &LevelBalanceInfo::easyMode},
        Field{"hardMode", &LevelBalanceInfo::hardMode}};
};
template <>
struct Fields<LevelBalanceLibrary> {
    // When "repeatAfter" is missing the record's own 10 stands, not 0.
    static constexpr std::tuple list{Field{"repeatAfter", &LevelBalanceLibrary::repeatAfter},
                                     Field{"levels", &LevelBalanceLibrary::levels}};
};
template <>
struct Fields<EpisodeConfigItem> {
    static constexpr std::tuple list{Field{"levelCount", &EpisodeConfigItem::levelCount}};
};
template <>
struct Fields<EpisodesConfig> {
    static constexpr std::tuple list{Field{"episodes", &EpisodesConfig::episodes}};
};
template <>
struct Fields<PictureLibrary> {
    static constexpr std::tuple list{Field{"pictures", &PictureLibrary::pictures}};
};
template <>
struct Fields<BoostOffer> {
    static constexpr std::tuple list{Field{"type", &BoostOffer::type}, Field{"count", &BoostOffer::count},
                                     Field{"price", &BoostOffer::price}, Field{"unlimited", &BoostOffer::unlimited},
                                     Field{"inGame", &BoostOffer::inGame}};
};
template <>
struct Fields<SimpleBankOffer> {
    // The label has an enumeration type, so its range is checked in ReadValue and not through the
    // limits of Field.
    static constexpr std::tuple list{Field{"offerType", &SimpleBankOffer::offerType}, Field{"id", &SimpleBankOffer::id},
                                     Field{"amount", &SimpleBankOffer::amount}, Field{"price", &SimpleBankOffer::price},
                                     Field{"label", &SimpleBankOffer::label}};
};
template <>
struct Fields<ComplexBankOffer> {
    static constexpr std::tuple list{
        Field{"offerType", &ComplexBankOffer::offerType}, Field{"type", &ComplexBankOffer::type},
        Field{"id", &ComplexBankOffer::id}, Field{"coins", &ComplexBankOffer::coins},
        Field{"price", &ComplexBankOffer::price}, Field{"label", &ComplexBankOffer::label},
        Field{"energy", &ComplexBankOffer::energy}, Field{"zoom", &ComplexBankOffer::zoom},
        Field{"aim", &ComplexBankOffer::aim}, Field{"compass", &ComplexBankOffer::compass}};
};
template <>
struct Fields<BackgroundLoadingConfigItem> {
    static constexpr std::tuple list{Field{"diffCount", &BackgroundLoadingConfigItem::diffCount},
                                     Field{"count", &BackgroundLoadingConfigItem::count}};
};
template <>
struct Fields<BackgroundLoadingConfig> {
    static constexpr std::tuple list{Field{"items", &BackgroundLoadingConfig::items}};
};
template <>
struct Fields<RewardItemInfo> {
    static constexpr std::tuple list{Field{"type", &RewardItemInfo::type}, Field{"amount", &RewardItemInfo::amount}};
};
template <>
struct Fields<TournamentRewardsItem> {
    static constexpr std::tuple list{Field{"items", &TournamentRewardsItem::items}};
};
template <>
struct Fields<TournamentRewardsConfig> {
    static constexpr std::tuple list{Field{"ranks", &TournamentRewardsConfig::ranks},
                                     Field{"lastRewardForNextPlaces", &TournamentRewardsConfig::lastRewardForNextPlaces}};
};
template <>
struct Fields<DailyRewardItemData> {
    static constexpr std::tuple list{Field{"day", &DailyRewardItemData::day}, Field{"items", &DailyRewardItemData::items}};
};
template <>
struct Fields<DailyRewardsConfig> {
    static constexpr std::tuple list{Field{"items", &DailyRewardsConfig::items}};
};
template <>
struct Fields<StartResource> {
    // These keys start with a capital letter, unlike the "type" of a reward item; "type" would not
    // be found here.
    static constexpr std::tuple list{Field{"Type", &StartResource::Type}, Field{"Value", &StartResource::Value}};
};
template <>
struct Fields<StartProfile> {
    static constexpr std::tuple list{Field{"Resources", &StartProfile::Resources}};
};
template <>
struct Fields<CommonConfig> {
    static constexpr std::tuple list{
        Field{"energyRefillPrice", &CommonConfig::energyRefillPrice}, Field{"adReward", &CommonConfig::adReward},
        Field{"priceMissClick", &CommonConfig::priceMissClick}, Field{"priceNoTry", &CommonConfig::priceNoTry}};
};
template <>
struct Fields<BotRemoteConfig> {
    // The members up to LastDiffPenalty are inherited, so their pointers belong to BotParameters
    // and only the five coefficients to BotRemoteConfig. Optional therefore takes the owner as a
    // type of its own.
    static constexpr std::tuple list{
        Field{"UseLimits", &BotRemoteConfig::UseLimits},
        Field{"MinChanceLimit", &BotRemoteConfig::MinChanceLimit},
        Field{"MaxChanceLimit", &BotRemoteConfig::MaxChanceLimit},
        Field{"RoundTimeCurvePower", &BotRemoteConfig::RoundTimeCurvePower},
        Field{"PlayerMatchCurvePower", &BotRemoteConfig::PlayerMatchCurvePower},
        Field{"BotMatchCurvePower", &BotRemoteConfig::BotMatchCurvePower},
        Field{"PrevMatchCurvePower", &BotRemoteConfig::PrevMatchCurvePower},
        Field{"DiffWithPlayerCurvePower", &BotRemoteConfig::DiffWithPlayerCurvePower},
        Field{"MaxTimeBetweenMatches", &BotRemoteConfig::MaxTimeBetweenMatches},
        Field{"LastDiffPenalty", &BotRemoteConfig::LastDiffPenalty},
        Field{"SuperEasyCoefficient", &BotRemoteConfig::SuperEasyCoefficient},
        Field{"EasyCoefficient", &BotRemoteConfig::EasyCoefficient},
        Field{"NormalCoefficient", &BotRemoteConfig::NormalCoefficient},
        Field{"HardCoefficient", &BotRemoteConfig::HardCoefficient},
        Field{"SuperHardCoefficient", &BotRemoteConfig::SuperHardCoefficient}};
};

// Reads the members of a record's list, member by member.
template <class R>
void ReadFields(const json& object, R& record);

// Declared ahead of its definition because the readers call one another: a record reads its
// members, a member may be a list, and a list reads records.
template <class T>
T ReadValue(const json& value);

// Throws when the value is not an array, and one unreadable element ends the whole list. For
// {"pictures": [1, 2, "x"]} the exception reaches Optional, which keeps the default empty list
// rather than 1 and 2. An element that is a record fails only when it is no object, since its
// members fall back one by one.
template <class T>
std::vector<T> ReadArray(const json& value) {
    std::vector<T> items;
    for (const auto& item : value.get_ref<const json::array_t&>()) {
        items.push_back(ReadValue<T>(item));
    }
    return items;
}

// The key being parsed, for the log lines of members that fall back.
thread_local std::string_view g_parsingKey;

// A member of a record that cannot be read (wrong type, or a value its type does not have) keeps the
// record's own value, with a log line naming it: one mistyped member of a title-data edit never costs the
// whole key. Lists and records inside it are read the same way, member by member.
// Owner is R or a base of it (the bot record reads members of its base).
template <class R, class Owner, class T>
void Optional(const json& object, const Field<Owner, T>& field, R& record) {
    const auto it = object.find(field.key);
    // An absent or null member keeps its default without a log line; only a value that is present
    // and unreadable is reported.
    if (it == object.end() || it->is_null()) {
        return;
    }
    try {
        // Read into a local first, so the record is not touched until the range check below has
        // passed as well.
        T value = ReadValue<T>(*it);
        if constexpr (std::is_same_v<T, std::int32_t>) {
            if (value < field.min || value > field.max) {
                throw json::out_of_range::create(406, "no value " + std::to_string(value) + " in " + std::to_string(field.min) + ".." + std::to_string(field.max),
                                                 &*it);
            }
        }
        record.*field.member = std::move(value);
    } catch (const json::exception& e) {
        Log::Error(LOG_COMPONENT, std::string(g_parsingKey) + ": \"" + field.key + "\" " + e.what() +
                                      "; its default is used");
    }
}

// Lets ReadValue recognise a vector of any element type at compile time; the specialization below
// gives the true case.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Picks the conversion at compile time from T and throws a JSON exception when the value does not
// fit. A type without a branch of its own is taken for a record, and compiles only if it has a
// Fields list.
template <class T>
T ReadValue(const json& value) {
    if constexpr (IsVector<T>::value) {
        return ReadArray<typename T::value_type>(value);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        // Editors of title data write whole numbers as 100.0 too.
        if (value.is_number_float()) {
            const double number = value.get<double>();
            // 100.0 passes and becomes 100, while 100.5 is refused rather than rounded.
            if (std::trunc(number) != number) {
                throw json::type_error::create(302, "expected an integer, found " + value.dump(), &value);
            }
            // Has to come before the cast: converting a double outside the range of the integer
            // type is undefined behaviour.
            if (number < INT32_MIN || number > INT32_MAX) {
                throw json::out_of_range::create(406, "integer out of 32-bit range", &value);
            }
            return static_cast<std::int32_t>(number);
        }
        if (!value.is_number_integer()) {
            throw json::type_error::create(302, "expected an integer, found " + std::string(value.type_name()), &value);
        }
        // Unsigned values are compared without converting them to a signed type first.
        // 18446744073709551615 read as a signed 64-bit integer would turn into -1 and pass the
        // range check.
        if (value.is_number_unsigned() ? value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)
                                       : (value.get<std::int64_t>() < INT32_MIN || value.get<std::int64_t>() > INT32_MAX)) {
            throw json::out_of_range::create(406, "integer out of 32-bit range", &value);
        }
        return static_cast<std::int32_t>(value.get<std::int64_t>());
    } else if constexpr (std::is_same_v<T, float>) {
        if (!value.is_number()) {
            throw json::type_error::create(302, "expected a number, found " + std::string(value.type_name()), &value);
        }
        // A 32-bit float holds no more: a larger number would be no value at all once narrowed.
        const double number = value.get<double>();
        if (std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
            throw json::out_of_range::create(406, "number out of 32-bit float range", &value);
        }
        return static_cast<float>(number);
    } else if constexpr (std::is_same_v<T, bool>) {
        // ... and booleans as 1 and 0.
        if (value.is_number() && (value == 0 || value == 1)) {
            return value == 1;
        }
        // Numbers other than 0 and 1 also arrive here, and the library refuses them with a type
        // error.
        return value.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.get<T>();
    } else if constexpr (std::is_same_v<T, BankLabelType>) {
        // Read as an integer first, so 1.0 is accepted like 1. A label of 3 has no enumerator and
        // is refused, which leaves the offer with Undefined.
        const std::int32_t label = ReadValue<std::int32_t>(value);
        if (label < static_cast<std::int32_t>(BankLabelType::Undefined) ||
            label > static_cast<std::int32_t>(BankLabelType::BestValue)) {
            throw json::out_of_range::create(406, "no label " + std::to_string(label), &value);
        }
        return static_cast<BankLabelType>(label);
    } else {
        // Only a wrong type of the whole value throws here; trouble inside the object is dealt
        // with member by member.
        if (!value.is_object()) {
            throw json::type_error::create(302, "expected an object, found " + std::string(value.type_name()), &value);
        }
        // Starts with the defaults from the record's declaration, which is what members that are
        // absent or unreadable keep.
        T record;
        ReadFields(value, record);
        return record;
    }
}

template <class R>
void ReadFields(const json& object, R& record) {
    // Unpacks the list and calls Optional once per entry, from first to last. Each entry has its
    // own type, so an ordinary loop could not walk the tuple.
    std::apply([&](const auto&... field) { (Optional(object, field, record), ...); }, Fields<R>::list);
}

// Parses `text` with `read` into a fresh value and hands it to `store` only when everything was read.
template <class Read>
bool ParseInto(std::string_view key, std::string_view text, bool emptyIsRecord, Read&& read) {
    // The view stays set after the parse has ended, so it must refer to text that lives on; the
    // setters below pass string literals.
    g_parsingKey = key;
    try {
        // Blank text is handled before the parser, which would reject it. With emptyIsRecord it is
        // read as an empty object and gives a record of defaults; otherwise the key fails.
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
            if (!emptyIsRecord) {
                Log::Error(LOG_COMPONENT, std::string(key) + ": no value");
                return false;
            }
            read(json::object());
            return true;
        }
        // Syntax errors and exceptions from read both end in the catch below. Since read assigns
        // its target as its last step, the target is then unchanged.
        read(json::parse(text));
        return true;
    } catch (const json::exception& e) {
        Log::Error(LOG_COMPONENT, std::string(key) + ": " + e.what());
        return false;
    }
}

// Fails only on broken syntax or a root of the wrong type. For "Pictures", the text [] returns
// false, while {"pictures": "x"} logs the member and returns true with an empty list.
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
        // The list is read directly and not through Optional, so a list of the wrong type, or an
        // element that is no object, fails the whole key. A mistyped member within an offer still
        // costs only that member.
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
// The root's keys are free names, each with its own offer list, so no Fields list can describe it
// and the object is walked here. One unreadable list fails the key. The parameter is not called
// json because that would hide the type the lambda uses.
bool GameConfigWrapper::SetBoostOffersConfigFromJson(std::string_view text) {
    return ParseInto("BoostOffers", text, true, [&](const json& root) {
        if (!root.is_object()) {
            throw json::type_error::create(302, "expected an object", &root);
        }
        BoostOffersMap offers;
        for (const auto& [currency, list] : root.items()) {
            offers[currency] = ReadArray<BoostOffer>(list);
        }
        // Assigned after the loop, so a list that fails halfway leaves the earlier offers
        // complete.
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
// Stricter than the plain records: one episode without a positive level count fails the key. An
// absent or mistyped count becomes the default 0 and is refused too, but an empty episode list is
// accepted.
bool GameConfigWrapper::SetEpisodesConfigFromJson(std::string_view text) {
    return ParseInto("Episodes", text, true, [&](const json& root) {
        // The type is qualified because inside the class the plain name means the member.
        auto episodes = ReadValue<twinspot::EpisodesConfig>(root);
        // An episode without levels would leave a gap in the map's level numbers.
        for (const auto& episode : episodes.episodes) {
            if (episode.levelCount <= 0) {
                throw json::out_of_range::create(401, "an episode needs at least one level", &root);
            }
        }
        EpisodesConfig = std::move(episodes);
    });
}
// The text is read under the production key's name, which is also the name that appears in the log
// lines for its members.
bool GameConfigWrapper::SetBotConfigFromJson(std::string_view json) {
    return ParseRecord("BotConfigProduction", json, BotConfig);
}

} // namespace twinspot
