/*
 * Turns a player record into compact JSON text and back. ToJson appends the members by hand in a
 * fixed order, while FromJson parses the text with nlohmann::json and walks it in ReadRecord. The
 * Read helpers throw WrongType on a bad value; the nearest guard in LenientReader catches it,
 * notes the problem and lets reading go on, so the default stays. Only text that does not parse,
 * or a root that is not an object, fails the whole read. Member names are repeated on both sides
 * and must match.
 */
#include "userdata/data/PlayerDataSerializer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "userdata/data/PlayerData.h"

namespace twinspot {
namespace {

using Json = nlohmann::json;

// A member of the wrong type; ends the read.
class WrongType : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- writing ----

void AppendString(std::string& out, const std::string& text) {
    // Plain printable ASCII needs no escaping; anything else goes through the JSON library, which also
    // replaces invalid UTF-8.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        // Bytes from 0x80 up fail this test either way: they are negative where char is signed and
        // above 0x7F where it is not.
        return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    });
    if (plain) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    // The indent of -1 keeps the text on one line, and false leaves valid UTF-8 characters
    // unescaped. The default error handler would throw on invalid UTF-8 in the middle of a save.
    out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The name is not escaped, so it must be a plain literal without quotes or backslashes.
void AppendName(std::string& out, const char* name) {
    out += '"';
    out += name;
    out += "\":";
}

// Round-trip text holds only digits, separators and letters, so it needs no escaping.
void AppendDate(std::string& out, DateTime value) {
    out += '"';
    out += value.ToRoundTripString();
    out += '"';
}

// An absent text becomes null and an empty one "", so the two stay distinct when read back.
void AppendOptionalString(std::string& out, const std::optional<std::string>& text) {
    if (text) {
        AppendString(out, *text);
    } else {
        out += "null";
    }
}

// ---- reading ----

// Balances and points beyond these are damage, not play.
constexpr double MAX_BALANCE = 1e9;
constexpr std::int64_t MAX_PENDING_POINTS = 1000000;
// Held in 64 bits because ReadInteger compares its limits in that width.
constexpr std::int64_t INT32_LOWEST = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t INT32_HIGHEST = std::numeric_limits<std::int32_t>::max();

// The pointer leads into the parsed document and is valid only as long as that lives. A member
// present as null gives a pointer to a null value, not nullptr.
const Json* Member(const Json& object, const char* name) {
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

[[noreturn]] void Fail(const char* name, const char* expected) {
    throw WrongType(std::string("member \"") + name + "\" is not " + expected);
}

// Accepts a whole number in the closed range, however the parser stored it; everything else ends
// in Fail. The library stores 5 as unsigned and -5 as signed, and its integer test is true for
// both, hence the extra test in the first branch.
std::int64_t ReadInteger(const Json& value, const char* name, std::int64_t lowest, std::int64_t highest) {
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const auto number = value.get<std::int64_t>();
        if (number >= lowest && number <= highest) {
            return number;
        }
    } else if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // Compared as unsigned, so a number above the signed 64-bit range is refused before the
        // cast. The lower limit is not compared, so it must be 0 or less.
        if (number <= static_cast<std::uint64_t>(highest)) {
            return static_cast<std::int64_t>(number);
        }
    } else if (value.is_number_float()) {
        const double number = value.get<double>();
        // 3.0 and 1e3 pass, while 3.5 fails the trunc test, as NaN does. The upper test is a
        // strict "less than highest + 1" because the largest 64-bit integer rounds up to 2^63 as a
        // double; "at most highest" would let 2^63 through and overflow the cast.
        if (std::trunc(number) == number && number >= static_cast<double>(lowest) &&
            number < static_cast<double>(highest) + 1.0) {
            return static_cast<std::int64_t>(number);
        }
    }
    // The temporary text lives until the end of this statement, and Fail has copied it into the
    // exception by then.
    Fail(name, ("an integer in " + std::to_string(lowest) + ".." + std::to_string(highest)).c_str());
}

std::int32_t ReadInt32(const Json& value, const char* name, std::int64_t lowest = INT32_LOWEST) {
    // The limits keep the value within 32 bits, so the cast loses nothing.
    return static_cast<std::int32_t>(ReadInteger(value, name, lowest, INT32_HIGHEST));
}

std::int64_t ReadInt64(const Json& value, const char* name) {
    return ReadInteger(value, name, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

// A balance: a finite number from 0 to MAX_BALANCE.
float ReadBalance(const Json& value, const char* name) {
    if (value.is_number()) {
        const double number = value.get<double>();
        // Checked as a double, before narrowing. The quoted "NaN" and "Infinity" that FormatFloat
        // can write are strings, so they do not get this far and count as damage.
        if (std::isfinite(number) && number >= 0.0 && number <= MAX_BALANCE) {
            return static_cast<float>(number);
        }
    }
    Fail(name, "a balance from 0 to 1e9");
}

std::string ReadString(const Json& value, const char* name) {
    if (!value.is_string()) {
        Fail(name, "a string");
    }
    return value.get<std::string>();
}

// Null is a valid value here and means no text; any other non-string is damage.
std::optional<std::string> ReadOptionalString(const Json& value, const char* name) {
    if (value.is_null()) {
        return std::nullopt;
    }
    return ReadString(value, name);
}

DateTime ReadDate(const Json& value, const char* name) {
    if (value.is_string()) {
        // A string that is not a round-trip date falls through to Fail, just like a value of
        // another type.
        if (auto date = DateTime::ParseRoundTrip(value.get_ref<const std::string&>())) {
            return *date;
        }
    }
    Fail(name, "a date-time");
}

// Returns its argument, so a caller can check and use the value in one expression.
const Json& RequireObject(const Json& value, const char* name) {
    if (!value.is_object()) {
        Fail(name, "an object");
    }
    return value;
}

const Json& RequireArray(const Json& value, const char* name) {
    if (!value.is_array()) {
        Fail(name, "an array");
    }
    return value;
}

// Reads what can be read: a member that is damaged (wrong type, out of range) is noted and keeps the new
// record's default, and reading goes on with the next member.
class LenientReader {
public:
    // Keeps a reference, so the list must outlive the reader.
    explicit LenientReader(std::vector<std::string>& problems) : _problems(problems) {}

    // Calls `read` with the member when it is present; a damaged member is noted.
    template <class Read>
    void IfPresent(const Json& object, const char* name, Read read) {
        // An absent member is not damage: nothing is noted and the default stays.
        if (const Json* value = Member(object, name)) {
            Guarded(read, *value);
        }
    }

    // Calls `read` for each element of the array member; a damaged element is noted and left out.
    template <class Read>
    void EachOf(const Json& object, const char* name, Read read) {
        // There are two levels of guard. A member that is not an array is noted once by the outer
        // one, while a bad element is caught by the inner one and the loop goes on. With three
        // elements of which the second is bad, the first and third are read and the note starts
        // with the list name and "[1]".
        IfPresent(object, name, [&](const Json& list) {
            std::size_t index = 0;
            for (const Json& item : RequireArray(list, name)) {
                Guarded([&](const Json& element) { read(RequireObject(element, name)); }, item, name, index++);
            }
        });
    }

private:
    template <class Read>
    void Guarded(const Read& read, const Json& value, const char* list = nullptr, std::size_t index = 0) {
        // Only WrongType is absorbed here; any other exception leaves the reader.
        try {
            read(value);
        } catch (const WrongType& e) {
            std::string where = list != nullptr ? std::string(list) + "[" + std::to_string(index) + "]: " : "";
            _problems.push_back(where + e.what());
        }
    }

    std::vector<std::string>& _problems;
};

void ReadUsedPictures(LenientReader& reader, const Json& object, UsedPicturesData& into) {
    auto& entries = into.MutableList();
    reader.EachOf(object, "_usedPicturesList", [&](const Json& item) {
        UsedPictureData entry;
        const Json* id = Member(item, "Id");
        // A missing Id is read as null, which ReadString refuses, so an entry without an Id is
        // left out.
        entry.Id = ReadString(id != nullptr ? *id : Json(), "Id");
        // This has a guard of its own, so a damaged count or date costs only that value and the
        // entry is still added.
        reader.IfPresent(item, "DiffCount", [&](const Json& v) { entry.DiffCount = ReadInt32(v, "DiffCount", 0); });
        reader.IfPresent(item, "DateTime", [&](const Json& v) { entry.DateTime = ReadDate(v, "DateTime"); });
        // Added last, so an entry whose Id was refused never reaches the list half filled.
        entries.push_back(std::move(entry));
    });
}

void ReadResources(LenientReader& reader, const Json& object, PlayerResourcesData& into) {
    auto& entries = into.MutableList();
    // An entry whose balance is damaged is left out: the currency then starts from its default.
    reader.EachOf(object, "_resourcesList", [&](const Json& item) {
        ResourceData entry;
        const Json* type = Member(item, "Type");
        entry.Type = ReadString(type != nullptr ? *type : Json(), "Type");
        // Read without IfPresent, so a bad balance throws out of this lambda and the whole entry
        // is dropped. A missing Value keeps the entry with its default.
        if (const Json* value = Member(item, "Value")) {
            entry.Value = ReadBalance(*value, ("Value of " + entry.Type).c_str());
        }
        entries.push_back(std::move(entry));
    });
    reader.IfPresent(object, "LastEnergyRefillTimestamp", [&](const Json& v) {
        into.SetLastEnergyRefillTimestamp(ReadDate(v, "LastEnergyRefillTimestamp"));
    });
    reader.IfPresent(object, "InfinityEnergyStartTimestamp", [&](const Json& v) {
        into.SetInfinityEnergyStartTimestamp(ReadDate(v, "InfinityEnergyStartTimestamp"));
    });
    reader.IfPresent(object, "GrantedPurchases", [&](const Json& list) {
        for (const Json& item : RequireArray(list, "GrantedPurchases")) {
            into.MutableGrantedPurchases().push_back(ReadString(item, "GrantedPurchases"));
        }
    });
}

void ReadPendingScores(LenientReader& reader, const Json& object, PendingScoresData& into) {
    auto& entries = into.MutableList();
    reader.EachOf(object, "_pendingList", [&](const Json& item) {
        PendingScoreData entry;
        const Json* id = Member(item, "MatchId");
        entry.MatchId = ReadString(id != nullptr ? *id : Json(), "MatchId");
        // Both members are required: a missing one is read as null and refused, and the entry is
        // left out.
        const Json* points = Member(item, "Points");
        entry.Points = static_cast<std::int32_t>(
            ReadInteger(points != nullptr ? *points : Json(), "Points", 0, MAX_PENDING_POINTS));
        entries.push_back(std::move(entry));
    });
}

// Reads one sub-record: a member that is not an object is noted and the sub-record keeps its defaults.
template <class Read>
void ReadPart(LenientReader& reader, const Json& root, const char* name, Read read) {
    // The same reader is used inside, so damage deeper down is noted there and does not cost the
    // rest of the sub-record.
    reader.IfPresent(root, name, [&](const Json& v) { read(RequireObject(v, name)); });
}

void ReadRecord(const Json& root, PlayerData& into, std::vector<std::string>& problems) {
    // Checked outside the reader, so the exception reaches FromJson and the read fails instead of
    // giving an empty record.
    RequireObject(root, "(root)");
    LenientReader reader(problems);
    // A damaged version stays empty, which PlayerProfile::Load treats as a different version and
    // migrates.
    reader.IfPresent(root, "Version", [&](const Json& v) { into.Version = ReadOptionalString(v, "Version"); });
    ReadPart(reader, root, "UsedPictures", [&](const Json& o) { ReadUsedPictures(reader, o, into.UsedPictures); });
    ReadPart(reader, root, "DailyReward", [&](const Json& o) {
        reader.IfPresent(o, "CurrentDayInRow",
                         [&](const Json& m) { into.DailyReward.SetCurrentDayInRow(ReadInt32(m, "CurrentDayInRow", 0)); });
        // The 64-bit date form has the kind in its top two bits, so a Local time (2, binary 10) is
        // a negative number. That is why the full range is accepted.
        reader.IfPresent(o, "LastTimeReward",
                         [&](const Json& m) { into.DailyReward.SetLastTimeReward(ReadInt64(m, "LastTimeReward")); });
    });
    ReadPart(reader, root, "PlayerProgress", [&](const Json& o) {
        reader.IfPresent(o, "CurrentAttempt", [&](const Json& m) {
            into.PlayerProgress.SetCurrentAttempt(ReadInt32(m, "CurrentAttempt", 0));
        });
        reader.IfPresent(o, "LastEpisodeId",
                         [&](const Json& m) { into.PlayerProgress.SetLastEpisodeId(ReadInt32(m, "LastEpisodeId", 0)); });
        // Here -1 is in range too, unlike the other progress numbers, which start at 0.
        reader.IfPresent(o, "LastLevelId",
                         [&](const Json& m) { into.PlayerProgress.SetLastLevelId(ReadInt32(m, "LastLevelId", -1)); });
    });
    ReadPart(reader, root, "PlayerResources",
             [&](const Json& o) { ReadResources(reader, o, into.PlayerResources); });
    ReadPart(reader, root, "PlayerInfo", [&](const Json& o) {
        reader.IfPresent(o, "CurrentName", [&](const Json& m) {
            into.PlayerInfo.SetCurrentName(ReadOptionalString(m, "CurrentName"));
        });
        reader.IfPresent(o, "Avatar", [&](const Json& m) { into.PlayerInfo.SetAvatar(ReadInt32(m, "Avatar", 0)); });
    });
    ReadPart(reader, root, "PlayerTutorial", [&](const Json& o) {
        // IfPresent swallows the exception, so a longer problem list is the only sign that the
        // stage was damaged. A missing State adds no problem and keeps the default.
        const std::size_t before = problems.size();
        reader.IfPresent(o, "State", [&](const Json& m) {
            // The range check covers only the two ends, so the cast relies on the stages between
            // them being numbered without gaps.
            const auto state = ReadInteger(m, "State", static_cast<std::int64_t>(TutorialState::Core),
                                           static_cast<std::int64_t>(TutorialState::Finish));
            into.PlayerTutorial.SetState(static_cast<TutorialState>(state));
        });
        // A damaged stage in a saved record is taken as finished: starting the tutorial again would
        // replace the record (and all the progress read from it) with a new one.
        if (problems.size() > before) {
            into.PlayerTutorial.SetState(TutorialState::Finish);
        }
    });
    ReadPart(reader, root, "PendingScores",
             [&](const Json& o) { ReadPendingScores(reader, o, into.PendingScores); });
}

} // namespace

// Builds the number text from its digits and its decimal exponent, so that a finite value has a
// decimal point or an exponent and reads back as the same float.
std::string PlayerDataSerializer::FormatFloat(float value) {
    if (std::isnan(value)) {
        // JSON has no number for these values, so they are written as quoted strings.
        return "\"NaN\"";
    }
    if (std::isinf(value)) {
        return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    }
    // The shortest round-trip digits, then laid out like "250.0", "0.001" or "1.5E+20".
    char buffer[32];
    // 250 gives "2.5e+02" here. A float needs at most nine digits, a sign, a point and a two-digit
    // exponent, so the buffer cannot run out and the error code is not looked at.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits;
    // Drops the sign and the point: "-2.5" leaves "25", with the sign remembered in negative.
    for (const char c : scientific.substr(0, e)) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    // atoi takes the sign and the leading zero, so "+02" gives 2 and "-03" gives -3.
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
    std::string out = negative ? "-" : "";
    // 1.5e20 has digits "15" and exponent 20 and becomes "1.5E+20"; 1e-6 has a single digit, so it
    // gets no point and becomes "1E-06". An exponent of -5 is still written out in full.
    if (exponent >= 15 || exponent < -5) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += tail;
        return out;
    }
    if (exponent < 0) {
        out += "0.";
        // 0.001 has digit "1" and exponent -3, so two zeros follow the point before the digit.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    // The count of digits before the point. For 250 it is 3 with digits "25", so one zero is added
    // and the result is "250.0"; for 12.5 it is 2 with digits "125", which are split into "12" and
    // "5". Zero has digit "0" and exponent 0 and becomes "0.0".
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
        out += digits;
        out.append(whole - digits.size(), '0');
        out += ".0";
    } else {
        out += digits.substr(0, whole);
        out += '.';
        out += digits.substr(whole);
    }
    return out;
}

std::string PlayerDataSerializer::ToJson(const PlayerData& data) {
    std::string out;
    // An estimate to save reallocations; a longer record simply grows the string.
    out.reserve(256 + data.UsedPictures.List().size() * 80 + data.PlayerResources.List().size() * 32);
    out += '{';
    AppendName(out, "Version");
    AppendOptionalString(out, data.Version);

    out += ',';
    AppendName(out, "UsedPictures");
    out += '{';
    AppendName(out, "_usedPicturesList");
    out += '[';
    // Puts the comma before each element but the first, so none trails and an empty list gives
    // "[]". The flag is shared by the lists below and must be set again before each of them.
    bool first = true;
    for (const auto& picture : data.UsedPictures.List()) {
        out += first ? "{" : ",{";
        first = false;
        AppendName(out, "Id");
        AppendString(out, picture.Id);
        out += ',';
        AppendName(out, "DiffCount");
        out += std::to_string(picture.DiffCount);
        out += ',';
        AppendName(out, "DateTime");
        AppendDate(out, picture.DateTime);
        out += '}';
    }
    out += "]}";

    out += ',';
    AppendName(out, "DailyReward");
    out += '{';
    AppendName(out, "CurrentDayInRow");
    out += std::to_string(data.DailyReward.CurrentDayInRow());
    out += ',';
    AppendName(out, "LastTimeReward");
    out += std::to_string(data.DailyReward.LastTimeReward());
    out += '}';

    out += ',';
    AppendName(out, "PlayerProgress");
    out += '{';
    AppendName(out, "CurrentAttempt");
    out += std::to_string(data.PlayerProgress.CurrentAttempt());
    out += ',';
    AppendName(out, "LastEpisodeId");
    out += std::to_string(data.PlayerProgress.LastEpisodeId());
    out += ',';
    AppendName(out, "LastLevelId");
    out += std::to_string(data.PlayerProgress.LastLevelId());
    out += '}';

    out += ',';
    AppendName(out, "PlayerResources");
    out += '{';
    AppendName(out, "_resourcesList");
    out += '[';
    first = true;
    for (const auto& resource : data.PlayerResources.List()) {
        out += first ? "{" : ",{";
        first = false;
        AppendName(out, "Type");
        AppendString(out, resource.Type);
        out += ',';
        AppendName(out, "Value");
        out += FormatFloat(resource.Value);
        out += '}';
    }
    // Closes the list and adds the comma before the timestamps, which are members of the same
    // object.
    out += "],";
    AppendName(out, "LastEnergyRefillTimestamp");
    AppendDate(out, data.PlayerResources.LastEnergyRefillTimestamp());
    out += ',';
    AppendName(out, "InfinityEnergyStartTimestamp");
    AppendDate(out, data.PlayerResources.InfinityEnergyStartTimestamp());
    // Written only once there is one, so that a record without purchases reads as before.
    if (!data.PlayerResources.GrantedPurchases().empty()) {
        out += ',';
        AppendName(out, "GrantedPurchases");
        out += '[';
        first = true;
        for (const auto& purchase : data.PlayerResources.GrantedPurchases()) {
            out += first ? "" : ",";
            first = false;
            AppendString(out, purchase);
        }
        out += ']';
    }
    out += '}';

    out += ',';
    AppendName(out, "PlayerInfo");
    out += '{';
    AppendName(out, "CurrentName");
    AppendOptionalString(out, data.PlayerInfo.CurrentName());
    out += ',';
    AppendName(out, "Avatar");
    out += std::to_string(data.PlayerInfo.Avatar());
    out += '}';

    out += ',';
    AppendName(out, "PlayerTutorial");
    out += '{';
    AppendName(out, "State");
    // Stored as a number, so renumbering the stages would change the meaning of files already
    // saved.
    out += std::to_string(static_cast<std::int32_t>(data.PlayerTutorial.State()));
    out += '}';

    // Written only while a won match's points wait for the backend.
    if (!data.PendingScores.List().empty()) {
        out += ',';
        AppendName(out, "PendingScores");
        out += '{';
        AppendName(out, "_pendingList");
        out += '[';
        first = true;
        for (const auto& pending : data.PendingScores.List()) {
            out += first ? "{" : ",{";
            first = false;
            AppendName(out, "MatchId");
            AppendString(out, pending.MatchId);
            out += ',';
            AppendName(out, "Points");
            out += std::to_string(pending.Points);
            out += '}';
        }
        // Closes both the list and its sub-record; the root is closed below, whether or not this
        // part was written.
        out += "]}";
    }
    out += '}';
    return out;
}

bool PlayerDataSerializer::FromJson(std::string_view json, PlayerData& into, std::string& error,
                                    std::vector<std::string>* problems) {
    // Takes the notes when the caller passes no list: damaged members are tolerated just the same,
    // only not reported.
    std::vector<std::string> noted;
    try {
        // The whole text is parsed before the first member is read, so a file cut short changes
        // nothing in the record.
        ReadRecord(Json::parse(json), into, problems != nullptr ? *problems : noted);
        return true;
    } catch (const Json::exception& e) {
        error = e.what();
    } catch (const WrongType& e) {
        error = e.what();
    }
    return false;
}

} // namespace twinspot
