/*
 * Takes API calls from raw request to JSON envelope. Handle wraps Dispatch and turns exceptions
 * into failure responses. Dispatch checks size, operation, media type, address limit and nesting
 * before it parses the body, and takes a database connection only after that; it then
 * authenticates where the operation asks for it and runs the method found in the table. The
 * constructor prepares what the calls rely on, in this order: schema, login key and stored keys,
 * tournament period, rivals.
 */
#include "service/Service.h"

#include "protocol/ErrorResult.h"
#include "protocol/StatisticRecords.h"
#include "security/Crypto.h"
#include "service/DisplayNames.h"
#include "service/RequestReader.h"
#include "service/ServerLog.h"
#include "storage/Schema.h"

#include <set>

namespace twinspot::server {

namespace {

constexpr int MAX_JSON_DEPTH = 32;
constexpr std::uint64_t HOUSEKEEPING_EVERY_LOGINS = 1000;

// Nesting depth of a JSON text, counted without parsing it, so that hostile nesting never reaches the parser.
bool NestingWithin(const std::string& text, int limit) {
    // Brackets inside strings do not count, and a backslash hides the next character, so an
    // escaped quote does not end a string. With a limit of 2, "[[[" fails at the third bracket.
    // Text with stray closing brackets may pass here; the parser refuses it later.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// The replace handler writes U+FFFD for invalid UTF-8, where the default one would throw while a
// response is being written.
std::string Dump(const nlohmann::json& value) { return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// Media types compare without regard to case; parameters (a charset) may follow.
bool IsJsonMediaType(const std::string& contentType) {
    // Without a semicolon, find gives npos and substr keeps the whole text. "Application/JSON ;
    // charset=utf-8" ends up as "application/json".
    auto type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) {
        type.pop_back();
    }
    const auto first = type.find_first_not_of(" \t");
    type = first == std::string::npos ? std::string() : type.substr(first);
    for (auto& c : type) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return type == "application/json";
}

// These settings are looked up by name in the database. Changing the name of the hashed marker,
// for one, would make the next start hash login ids that are hashed already.
constexpr std::string_view LOGIN_KEY_SETTING = "login_id_key";
constexpr std::string_view LOGINS_HASHED_SETTING = "login_ids_hashed";
constexpr std::string_view NAME_KEYS_SETTING = "display_name_keys";
constexpr char TICKET_TITLE_SEPARATOR = '.';

} // namespace

// The settings parameter is moved from, so the later members read _settings; that only works while
// _settings is declared ahead of them in the class.
Service::Service(ConnectionPool& pool, const IServerClock& clock, ServiceSettings settings)
    : _pool(pool),
      _clock(clock),
      _settings(std::move(settings)),
      _rivals(_settings.RivalSeed, _settings.RivalCount),
      _loginsPerAddress(_settings.LoginsPerMinute, _settings.LoginBurst),
      _callsPerAddress(_settings.CallsPerMinute, _settings.CallBurst),
      _callsPerSession(_settings.CallsPerMinute, _settings.CallBurst) {
    if (_settings.SigningKey) {
        _signer.emplace(*_settings.SigningKey);
    }
    // Each entry holds the method returning JSON, whether a session is required, whether the call
    // counts against the login limit, and for leaderboards a method returning finished JSON text.
    // Dispatch prefers the text method, so those entries leave the first one null. The Identity
    // logins set both flags: they need a session and are limited as logins.
    _operations = {
        {"LoginWithAndroidDeviceID", {&Service::LoginWithAndroidDeviceId, false, true}},
        {"LoginWithCustomID", {&Service::LoginWithCustomId, false, true}},
        {"GetAccountInfo", {&Service::GetAccountInfo, true, false}},
        {"UpdateUserTitleDisplayName", {&Service::UpdateUserTitleDisplayName, true, false}},
        {"LinkFacebookAccount", {&Service::LinkFacebookAccount, true, false}},
        {"UnlinkFacebookAccount", {&Service::UnlinkFacebookAccount, true, false}},
        {"LinkGoogleAccount", {&Service::LinkGoogleAccount, true, false}},
        {"UnlinkGoogleAccount", {&Service::UnlinkGoogleAccount, true, false}},
        {"LinkApple", {&Service::LinkApple, true, false}},
        {"UnlinkApple", {&Service::UnlinkApple, true, false}},
        {"UpdatePlayerStatistics", {&Service::UpdatePlayerStatistics, true, false}},
        {"GetPlayerStatistics", {&Service::GetPlayerStatistics, true, false}},
        {"GetLeaderboard", {nullptr, true, false, &Service::GetLeaderboard}},
        {"GetLeaderboardAroundPlayer", {nullptr, true, false, &Service::GetLeaderboardAroundPlayer}},
        {"GetPlayerProfile", {&Service::GetPlayerProfile, true, false}},
        {"GetFriendsList", {&Service::GetFriendsList, true, false}},
        {"AddFriend", {&Service::AddFriend, true, false}},
        {"GetTitleData", {&Service::GetTitleData, true, false}},
        {"WritePlayerEvent", {&Service::WritePlayerEvent, true, false}},
        {"Identity/Facebook/Login", {&Service::IdentityFacebook, true, true}},
        {"Identity/Google/Login", {&Service::IdentityGoogle, true, true}},
        {"Identity/Apple/Login", {&Service::IdentityApple, true, true}},
        {"Identity/Progress/Save", {&Service::SaveProviderProgress, true, false}},
        {"Identity/Progress/Load", {&Service::LoadProviderProgress, true, false}},
    };
    // An unknown rule stops the start before the database is touched.
    const auto rule = ResetRule::Parse(_settings.TournamentReset);
    if (!rule) {
        throw std::invalid_argument("unknown reset rule: " + _settings.TournamentReset);
    }
    auto db = _pool.Acquire();
    // The schema comes first because the later steps work on its tables. RekeyStoredKeys also sets
    // _loginKey, without which no login id can be hashed.
    Schema::Migrate(*db);
    RekeyStoredKeys(*db);
    const auto now = _clock.NowMillis();
    _tournament = std::make_unique<StatisticPeriods>(*db, protocol::TOURNAMENT_STATISTIC, *rule, now);
    // One transaction for all the rivals: one write of the log instead of one per rival, and a SQLite log
    // copied back and cut short at once, so that a first start leaves no log many times the database's size.
    SqlTransaction seeding(*db);
    for (const auto& rival : _rivals.Players()) {
        Storage::EnsureRival(*db, rival.Id, rival.DisplayName, DisplayNameKey(rival.DisplayName), now);
    }
    seeding.Commit();
    if (!db->IsPostgres()) {
        db->ExecuteScript("PRAGMA wal_checkpoint(TRUNCATE);");
    }
}

// Fills sixteen digits from the right, four bits at a time, keeping leading zeros: 255 becomes
// "00000000000000FF".
std::string Service::PlayFabIdOf(std::int64_t playerId) {
    constexpr const char* DIGITS = "0123456789ABCDEF";
    std::string text(16, '0');
    auto value = static_cast<std::uint64_t>(playerId);
    for (auto digit = text.rbegin(); digit != text.rend(); ++digit, value >>= 4) {
        *digit = DIGITS[value & 0xf];
    }
    return text;
}

// Accepts just the form PlayFabIdOf writes, so lowercase digits are refused and an id has one
// spelling. Sixteen digits fill all 64 bits; "FFFFFFFFFFFFFFFF" comes back as -1.
std::optional<std::int64_t> Service::PlayerIdOf(const std::string& playFabId) {
    if (playFabId.size() != 16) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : playFabId) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return static_cast<std::int64_t>(value);
}

// RekeyStoredKeys lists the same two platforms and has to change together with this test.
bool Service::IsCredentialLogin(const std::string& platform) {
    return platform == "AndroidDevice" || platform == "Custom";
}

// Sessions are looked up and rate-limited by this hash rather than by the ticket. With the title
// in front, one ticket gives different keys under different titles.
std::string Service::SessionKey(const std::string& ticket) const {
    return HexEncode(Sha256(_settings.TitleId + "\n" + ticket));
}

// Needs _loginKey, so it must not run before RekeyStoredKeys has set it. The platform is part of
// the hashed text, so the same id on both credential platforms gives two keys; ids of other
// platforms pass unchanged.
std::string Service::LoginIdKey(const std::string& platform, const std::string& userId) const {
    return IsCredentialLogin(platform) ? HexEncode(HmacSha256(_loginKey, platform + "|" + userId)) : userId;
}

// One transaction covers the rewritten keys and the settings that mark them as done. If they could
// be saved apart, an interrupted start might leave hashed ids without their marker, and the next
// start would hash them again.
void Service::RekeyStoredKeys(ISqlConnection& db) {
    SqlTransaction transaction(db);
    if (db.IsPostgres()) {
        // The same lock as the schema's migration: one process at a time rewrites keys.
        db.Query("SELECT pg_advisory_xact_lock(74131)", {}, [](const SqlRow&) {});
    }
    // The returned value is used, not the random one offered, since ids hashed under one key
    // cannot be matched under another. The hex text itself serves as the HMAC key.
    _loginKey = Storage::EnsureSetting(db, std::string(LOGIN_KEY_SETTING), HexEncode(RandomBytes(32)));
    if (!Storage::Setting(db, std::string(LOGINS_HASHED_SETTING))) {
        for (const auto* platform : {"AndroidDevice", "Custom"}) {
            for (const auto& userId : Storage::LoginIds(db, platform)) {
                Storage::ChangeLoginId(db, platform, userId, LoginIdKey(platform, userId));
            }
        }
        Storage::SetSetting(db, std::string(LOGINS_HASHED_SETTING), "1");
    }
    const auto keyVersion = std::to_string(DISPLAY_NAME_KEY_VERSION);
    // A missing setting also differs from the version, so a database without one goes through this
    // step too.
    if (Storage::Setting(db, std::string(NAME_KEYS_SETTING)) != keyVersion) {
        // Names that the new rule finds alike keep their text; the one named first keeps the key.
        std::vector<std::pair<std::int64_t, std::string>> keys;
        std::set<std::string> taken;
        Storage::NamesInNamingOrder(db, [&](std::int64_t playerId, const std::string& name) {
            auto key = DisplayNameKey(name);
            // The set takes a copy before the key is moved into the list. If players 7 and 9 share
            // a key and 7 was named first, only 7 is listed.
            if (taken.insert(key).second) {
                keys.emplace_back(playerId, std::move(key));
            }
        });
        Storage::ReplaceDisplayNameKeys(db, keys);
        Storage::SetSetting(db, std::string(NAME_KEYS_SETTING), keyVersion);
    }
    transaction.Commit();
}

// A failed connection and a failed query both count as unhealthy, and the probe must deliver a
// row, not merely return.
bool Service::Healthy() {
    try {
        auto db = _pool.Acquire();
        bool answered = false;
        db->Query("SELECT 1", {}, [&answered](const SqlRow&) { answered = true; });
        return answered;
    } catch (const std::exception&) {
        return false;
    }
}

// dataText must already be valid JSON, as it is inserted unchanged: "{}" gives
// {"code":200,"status":"OK","data":{}}.
Response Service::Success(const std::string& dataText) const {
    // The envelope is written around the data's text rather than copying the data into a new document.
    std::string body = R"({"code":200,"status":"OK","data":)";
    body += dataText;
    body += '}';
    return {200, std::move(body), std::nullopt};
}

// With reportAsSuccess the HTTP status becomes 200 while the body keeps the real one. A status set
// on the error itself, such as the 413 for a large body, wins over the one derived from its code.
Response Service::Failure(const ApiError& error, bool reportAsSuccess) const {
    protocol::ErrorResult result;
    result.Code = error.HttpStatusOverride().value_or(HttpStatusOf(error.Code()));
    result.Status = HttpStatusText(result.Code);
    result.Error = protocol::ErrorName(error.Code());
    result.ErrorCodeNumber = static_cast<int>(error.Code());
    result.ErrorMessage = error.what();
    result.ErrorDetails = error.Details();
    result.RetryAfterSeconds = error.RetryAfterSeconds();
    return {reportAsSuccess ? 200 : result.Code, Dump(result), error.RetryAfterSeconds()};
}

Response Service::Handle(const Request& request) {
    try {
        return Dispatch(request);
    } catch (const ApiError& error) {
        return Failure(error, request.ReportErrorAsSuccess);
    } catch (const std::exception& error) {
        // The exception's own text goes to the log; the client gets a fixed message.
        ServerLog::Write("error in " + request.Operation + ": " + error.what());
        return Failure(ApiError(protocol::ErrorCode::InternalServerError, "An internal error occurred."),
                       request.ReportErrorAsSuccess);
    }
}

std::int64_t Service::Authenticate(ISqlConnection& db, const Request& request, std::int64_t now) {
    if (request.Authorization.empty() || request.Authorization.size() > 256) {
        throw ApiError(protocol::ErrorCode::NotAuthenticated, "This API method requires a valid session ticket.");
    }
    // The title is the base64url text after the last separator. That alphabet has no dot, so the
    // last dot is the right one even if the part before it contains others. The comparison spares
    // a session lookup for tickets of another title.
    const auto separator = request.Authorization.rfind(TICKET_TITLE_SEPARATOR);
    const auto title = separator == std::string::npos
                           ? std::nullopt
                           : Base64UrlDecode(std::string_view(request.Authorization).substr(separator + 1));
    if (!title || *title != _settings.TitleId) {
        throw ApiError(protocol::ErrorCode::NotAuthenticated, "The session ticket was not issued for this title.");
    }
    const auto hash = SessionKey(request.Authorization);
    const auto player = _sessions.Find(db, hash, now);
    if (!player) {
        throw ApiError(protocol::ErrorCode::NotAuthenticated, "The session ticket is unknown or has expired.");
    }
    // Counted only after the session is found, so unknown tickets take nothing from this limiter.
    // A nonzero result is the number of seconds to wait.
    if (const int wait = _callsPerSession.Take(hash)) {
        throw ApiError(protocol::ErrorCode::ApiClientRequestRateLimitExceeded, "Too many calls for this session.")
            .WithRetryAfter(wait);
    }
    return *player;
}

Response Service::Dispatch(const Request& request) {
    if (request.Body.size() > _settings.MaxBodyBytes) {
        throw ApiError(protocol::ErrorCode::InvalidParams,
                       "The request body is larger than " + std::to_string(_settings.MaxBodyBytes) + " bytes.")
            .WithHttpStatus(413);
    }
    const auto found = _operations.find(request.Operation);
    if (found == _operations.end()) {
        throw ApiError(protocol::ErrorCode::ApiNotFound, "There is no such operation.");
    }
    const auto& operation = found->second;
    if (!IsJsonMediaType(request.ContentType)) {
        throw ApiError(protocol::ErrorCode::InvalidContentType, "The content type must be application/json.");
    }
    // Logins draw on an allowance of their own. The call is counted before its body is looked at,
    // so malformed bodies use it up as well.
    auto& limiter = operation.Login ? _loginsPerAddress : _callsPerAddress;
    if (const int wait = limiter.Take(request.ClientAddress)) {
        throw ApiError(protocol::ErrorCode::ApiClientRequestRateLimitExceeded, "Too many calls from this address.")
            .WithRetryAfter(wait);
    }
    // An empty body stands for an empty object, so operations without required fields can be
    // called with none.
    const auto text = request.Body.empty() ? std::string("{}") : request.Body;
    if (!NestingWithin(text, MAX_JSON_DEPTH)) {
        throw ApiError(protocol::ErrorCode::InvalidParams, "The request body is nested too deeply.");
    }
    // A NUL byte belongs to no JSON text: a body with one (after the value or anywhere) is refused.
    if (text.find('\0') != std::string::npos) {
        throw ApiError(protocol::ErrorCode::InvalidParams, "The request body must be a JSON object.");
    }
    // The last argument turns parse errors into a discarded value; an exception here would reach
    // Handle and be reported as an internal error.
    const auto body = nlohmann::json::parse(text, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        throw ApiError(protocol::ErrorCode::InvalidParams, "The request body must be a JSON object.");
    }
    // Requests refused above never hold a connection. The clock is read once, so authentication,
    // the operation and the housekeeping agree on the time.
    auto db = _pool.Acquire();
    const auto now = _clock.NowMillis();
    // Player 0 stands for a call without a session.
    const std::int64_t player = operation.Authenticated ? Authenticate(*db, request, now) : 0;
    Call call{*db, now, player, request, body};
    const auto data = operation.RunText ? (this->*operation.RunText)(call) : Dump((this->*operation.Run)(call));
    // Reached only when the operation did not throw, so failed logins do not count. Every 1000th
    // login pays for the deletion before its answer is returned.
    if (operation.Login && ++_logins % HOUSEKEEPING_EVERY_LOGINS == 0) {
        Storage::DeleteExpiredSessions(*db, now);
    }
    return Success(data);
}

} // namespace twinspot::server
