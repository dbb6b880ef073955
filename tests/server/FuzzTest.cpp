// 10,000 malformed and hostile request bodies against the in-process service: none may crash it, and every answer
// must be a well-formed envelope (never an internal error).
#include "ServiceFixture.h"

#include <gtest/gtest.h>

#include <random>

namespace twinspot::server::test {
namespace {

using nlohmann::json;

// Sends up to 10,000 generated bodies to the in-process service and checks the shape of every
// answer. The generator draws from the field and text lists to build JSON trees, cut-off JSON or
// raw bytes, and the test loop draws an operation from this list and decides whether a ticket goes
// along. A single random engine with a fixed seed feeds all these choices, so adding, removing or
// reordering a draw or a list entry changes the cases that follow.
const std::vector<std::string> OPERATIONS = {
    "LoginWithCustomID", "LoginWithAndroidDeviceID", "GetAccountInfo", "UpdateUserTitleDisplayName",
    "LinkFacebookAccount", "UnlinkFacebookAccount", "UpdatePlayerStatistics", "GetPlayerStatistics",
    "GetLeaderboard", "GetLeaderboardAroundPlayer", "GetPlayerProfile", "GetFriendsList",
    "AddFriend", "GetTitleData", "WritePlayerEvent", "Identity/Facebook/Login",
    "Identity/Google/Login", "NoSuchThing"};

// Used as keys and also as text values. Real field names matter as keys: they put wrong types and
// odd values into fields the operations read, where made-up names might just be ignored.
const std::vector<std::string> FIELDS = {
    "TitleId", "CustomId", "AndroidDeviceId", "CreateAccount", "DisplayName", "AccessToken", "ForceLink",
    "Statistics", "StatisticName", "Value", "Version", "StartPosition", "MaxResultsCount", "UseSpecificVersion",
    "PlayFabId", "ProfileConstraints", "ShowStatistics", "IncludeFacebookFriends", "FriendPlayFabId",
    "FriendTitleDisplayName", "Keys", "EventName", "Body", "Timestamp", "StatisticNames", "Friends"};

// The valid title id and statistic name stand among the odd texts, so that some bodies get past
// the first checks and reach deeper code.
const std::vector<std::string> HOSTILE_TEXTS = {
    "'; DROP TABLE players; --", "\" OR 1=1 --", "Robert'); DELETE FROM sessions;--", "../../etc/passwd",
    "%00", "\\u0000", "Tournament", "TWINSPOT", "0000000000000000", "FFFFFFFFFFFFFFFF", "", " ", "ä", "𝔘𝔫𝔦",
    "2026-13-45T99:99:99Z", "$1", "?", "NULL", "\\", "\n"};

// Repeats the same cases from the same seed on one standard library. The engine's numbers are
// fixed by the standard but the distributions are not, so another library may give other cases.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : _random(seed) {}

    // Answers 0 to count - 1. The count must be at least 1, because 0 - 1 would wrap round to the
    // largest size.
    std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(_random); }

    json Value(int depth) {
        // Cases 9 to 11 nest further. Beyond depth 3 the draw ends at 8, which leaves plain values
        // and so bounds the recursion.
        switch (Pick(depth > 3 ? 9 : 12)) {
        case 0: return nullptr;
        case 1: return Pick(2) == 0;
        // The cast keeps the 64 bits, so about half of these numbers come out negative.
        case 2: return static_cast<std::int64_t>(_random());
        // Straddles 0 and 1000, the ends of the range a statistic update accepts, so values just
        // inside and just outside both occur.
        case 3: return std::uniform_int_distribution<int>(-5, 1005)(_random);
        case 4: return static_cast<std::uint64_t>(_random());
        case 5: return std::uniform_real_distribution<double>(-1e308, 1e308)(_random);
        case 6: return HOSTILE_TEXTS[Pick(HOSTILE_TEXTS.size())];
        case 7: return std::string(Pick(3) == 0 ? 5000 : 30, static_cast<char>('a' + Pick(26)));
        case 8: return FIELDS[Pick(FIELDS.size())];
        case 9: {
            json list = json::array();
            for (std::size_t i = Pick(5); i > 0; --i) {
                list.push_back(Value(depth + 1));
            }
            return list;
        }
        default: return Object(depth + 1);
        }
    }

    json Object(int depth) {
        json object = json::object();
        for (std::size_t i = Pick(6); i > 0; --i) {
            // The value is drawn before the name, as the right side of an assignment is evaluated
            // first. A name drawn twice replaces its earlier value, so an object may have fewer
            // fields than rounds.
            object[FIELDS[Pick(FIELDS.size())]] = Value(depth);
        }
        // One object in three gets a statistics list of the right outer shape with random
        // contents, since random fields alone would seldom get that far.
        if (Pick(3) == 0) {
            object["Statistics"] = json::array({{{"StatisticName", Value(depth + 2)}, {"Value", Value(depth + 2)}}});
        }
        return object;
    }

    // Four draws in ten give whole JSON objects; the other six each have their own way of being
    // broken.
    std::string Body() {
        switch (Pick(10)) {
        case 0: {
            std::string bytes(Pick(200), '\0');
            for (auto& c : bytes) {
                c = static_cast<char>(_random());
            }
            return bytes;
        }
        // Nested arrays that are never closed: once far longer than the accepted body size, once
        // short enough to reach the JSON parser.
        case 1: return std::string(Pick(2) == 0 ? 100000 : 40, '[') + "1";
        // In a raw literal the \x sequences stay as backslashes and letters, an escape JSON does
        // not know; real stray bytes come from cases 0 and 5.
        case 2: return R"({"TitleId":"TWINSPOT","CustomId":"\xff\xfe\xc3","CreateAccount":true})";
        case 3: return R"({"Value":1e999999,"StartPosition":123456789012345678901234567890})";
        case 4: {
            auto text = Object(0).dump();
            if (!text.empty()) {
                // The new length is at most one less than the old, so at least the closing brace
                // is lost and the text is always incomplete.
                text.resize(Pick(text.size()));
            }
            return text;
        }
        // A byte from 0x80 to 0xBF continues a UTF-8 character; with no lead byte before it the
        // text is invalid UTF-8.
        case 5: return "{\"DisplayName\":\"" + std::string(1, static_cast<char>(0x80 + Pick(64))) + "abc\"}";
        default: return Object(0).dump();
        }
    }

private:
    std::mt19937_64 _random;
};

TEST(ServiceFuzz, HostileBodiesAlwaysGetAWellFormedAnswer) {
    InProcessService backend;
    const auto [ticket, playerId] = backend.Login("fuzz-owner");
    Generator generator(20260105);
    int failures = 0;
    // Five failures end the run, so one broken rule does not fill the output with thousands of
    // reports.
    for (int i = 0; i < 10000 && failures < 5; ++i) {
        const auto& operation = OPERATIONS[generator.Pick(OPERATIONS.size())];
        const auto body = generator.Body();
        const auto response = backend.Call(operation, body, generator.Pick(4) == 0 ? "" : ticket);
        // With exceptions turned off, an unparsable answer becomes a discarded value; it is not an
        // object, so it counts as a failure.
        const auto parsed = json::parse(response.Body, nullptr, false);
        const bool wellFormed = parsed.is_object() && parsed.contains("code") && parsed["code"].is_number_integer() &&
                                parsed.contains("status") && parsed["status"].is_string();
        bool ok = wellFormed;
        // A refusal has to repeat its HTTP status in the body and carry all the error fields. The
        // code 1110 fails the case even in a complete envelope.
        if (ok && response.HttpStatus != 200) {
            ok = parsed["code"] == response.HttpStatus && parsed["error"].is_string() &&
                 parsed["errorCode"].is_number_integer() && parsed["errorMessage"].is_string() &&
                 parsed["errorCode"] != 1110;
        } else if (ok) {
            ok = parsed["code"] == 200 && parsed["data"].is_object();
        }
        if (!ok) {
            ++failures;
            // The body may hold invalid UTF-8, on which a plain dump would throw; the replace
            // handler keeps the report printable.
            ADD_FAILURE() << "case " << i << " " << operation << " body " << json(body).dump(-1, ' ', false, json::error_handler_t::replace)
                          << " answered " << response.HttpStatus << " " << response.Body;
        }
    }
    // The service still works afterwards: nothing was dropped or corrupted.
    EXPECT_EQ(backend.Data("GetAccountInfo", json::object(), ticket)["AccountInfo"]["PlayFabId"], playerId);
    EXPECT_NO_THROW(backend.Data("GetLeaderboard", {{"StatisticName", "Tournament"}, {"StartPosition", 0}}, ticket));
    EXPECT_FALSE(backend.Login("fuzz-after").first.empty());
}

} // namespace
} // namespace twinspot::server::test
