#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/events/Event.h"
#include "core/lifetime/AliveGuard.h"
#include "platform/backend/client/BackendTransport.h"
#include "platform/backend/client/PlayFabError.h"
#include "protocol/AccountRecords.h"
#include "protocol/ErrorResult.h"
#include "protocol/LeaderboardRecords.h"
#include "protocol/ProfileRecords.h"
#include "protocol/SocialRecords.h"
#include "protocol/StatisticRecords.h"
#include "protocol/TitleRecords.h"

namespace twinspot {

// The game's client of the backend protocol (the PlayFab Client API subset the game uses), over any
// transport: the embedded backend, a twinspot-server, or a real title. Results and errors arrive as
// callbacks on the main thread. The session ticket of the last login is sent with every other call;
// it is kept in memory only and never logged.
class PlayFabClient {
public:
    template <class Result>
    using OnSuccess = std::function<void(const Result&)>;
    using OnError = std::function<void(const PlayFabError&)>;

    PlayFabClient(IBackendTransport& transport, std::string titleId);
    PlayFabClient(const PlayFabClient&) = delete;
    PlayFabClient& operator=(const PlayFabClient&) = delete;

    void LoginWithAndroidDeviceID(const std::string& deviceId, bool createAccount,
                                  OnSuccess<protocol::LoginResult> onSuccess, OnError onError);
    void LoginWithCustomID(const std::string& customId, bool createAccount,
                           OnSuccess<protocol::LoginResult> onSuccess, OnError onError);
    void GetAccountInfo(OnSuccess<protocol::GetAccountInfoResult> onSuccess, OnError onError);
    void UpdateUserTitleDisplayName(const std::string& displayName, OnSuccess<protocol::DisplayNameRecord> onSuccess,
                                    OnError onError);

    // Any other operation, by name: the request is sent as JSON, the result read into Result.
    template <class Result, class Request>
    void Call(const std::string& operation, const Request& request, OnSuccess<Result> onSuccess, OnError onError) {
        Send(
            operation, nlohmann::json(request), [onSuccess = std::move(onSuccess)](const nlohmann::json& data) {
                if (onSuccess) {
                    onSuccess(data.get<Result>());
                }
            },
            std::move(onError));
    }

    bool IsLoggedIn() const { return !_sessionTicket.empty(); }
    const std::string& PlayFabId() const { return _playFabId; }
    const std::string& TitleId() const { return _titleId; }
    // Whether the last call got an answer from the backend (errors of the service count as answers).
    bool IsReachable() const { return _reachable; }
    Event<bool>::Sink ReachabilityChanged() { return _reachabilityChanged; }
    // After each login's own handlers: true when it signed in (the session is set), false when it failed.
    Event<bool>::Sink LoginFinished() { return _loginFinished; }
    void Logout();

private:
    using OnData = std::function<void(const nlohmann::json&)>;

    void Send(const std::string& operation, nlohmann::json body, OnData onData, OnError onError);
    void Login(const std::string& operation, nlohmann::json body, OnSuccess<protocol::LoginResult> onSuccess,
               OnError onError);
    void HandleReply(const std::string& operation, const BackendReply& reply, const OnData& onData,
                     const OnError& onError);
    void SetReachable(bool reachable);

    IBackendTransport& _transport;
    std::string _titleId;
    std::string _sessionTicket;
    std::string _playFabId;
    bool _reachable = true;
    Event<bool> _reachabilityChanged;
    Event<bool> _loginFinished;
    AliveGuard _guard;
};

} // namespace twinspot
