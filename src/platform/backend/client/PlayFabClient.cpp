/*
 * Sends named operations as JSON through the transport and sorts each reply into a typed result or
 * a PlayFabError. Public calls end in Send, which attaches the current session ticket; HandleReply
 * later updates reachability, checks the envelope and runs one of the two handlers. Login wraps
 * the caller's handlers so that the session is stored first and _loginFinished is raised last. The
 * stored ticket is what links a login to the calls after it.
 */
#include "platform/backend/client/PlayFabClient.h"

#include "core/log/Log.h"

namespace twinspot {
namespace {

// HttpCode keeps its default 0, which marks an error without an answer.
PlayFabError NoAnswer(const BackendReply& reply) {
    PlayFabError error;
    error.Error = "ServiceUnavailable";
    error.ErrorMessage = reply.TransportError.empty() ? "no answer from the backend" : reply.TransportError;
    return error;
}

PlayFabError FromEnvelope(const BackendReply& reply, const nlohmann::json& body) {
    const auto envelope = body.get<protocol::ErrorResult>();
    PlayFabError error;
    // The envelope's own code wins; one without a code (0) takes the HTTP status, so a bare 404
    // still gives HttpCode 404.
    error.HttpCode = envelope.Code != 0 ? envelope.Code : reply.HttpStatus;
    error.HttpStatus = envelope.Status;
    error.Error = envelope.Error.empty() ? "UnknownError" : envelope.Error;
    error.ErrorCode = envelope.ErrorCodeNumber;
    error.ErrorMessage = envelope.ErrorMessage;
    error.ErrorDetails = envelope.ErrorDetails;
    return error;
}

} // namespace

PlayFabClient::PlayFabClient(IBackendTransport& transport, std::string titleId)
    : _transport(transport), _titleId(std::move(titleId)) {}

void PlayFabClient::LoginWithAndroidDeviceID(const std::string& deviceId, bool createAccount,
                                             OnSuccess<protocol::LoginResult> onSuccess, OnError onError) {
    protocol::LoginRequest request;
    request.TitleId = _titleId;
    request.AndroidDeviceId = deviceId;
    request.CreateAccount = createAccount;
    request.OS = "Linux";
    request.AndroidDevice = "Desktop";
    Login("LoginWithAndroidDeviceID", nlohmann::json(request), std::move(onSuccess), std::move(onError));
}

void PlayFabClient::LoginWithCustomID(const std::string& customId, bool createAccount,
                                      OnSuccess<protocol::LoginResult> onSuccess, OnError onError) {
    protocol::LoginRequest request;
    request.TitleId = _titleId;
    request.CustomId = customId;
    request.CreateAccount = createAccount;
    Login("LoginWithCustomID", nlohmann::json(request), std::move(onSuccess), std::move(onError));
}

void PlayFabClient::Login(const std::string& operation, nlohmann::json body,
                          OnSuccess<protocol::LoginResult> onSuccess, OnError onError) {
    // Ticket and id are set before onSuccess, so the handler can already make calls that need the
    // session. If the data cannot be read as a LoginResult, get throws before anything is stored;
    // HandleReply catches that and runs the error handler below, so the event reports false. A
    // failed login leaves an earlier session as it was.
    Send(
        operation, std::move(body), [this, onSuccess = std::move(onSuccess)](const nlohmann::json& data) {
        const auto result = data.get<protocol::LoginResult>();
        _sessionTicket = result.SessionTicket;
        _playFabId = result.PlayFabId;
        if (onSuccess) {
            onSuccess(result);
        }
        _loginFinished.Invoke(true); }, [this, onError = std::move(onError)](const PlayFabError& error) {
        if (onError) {
            onError(error);
        }
        _loginFinished.Invoke(false); });
}

void PlayFabClient::GetAccountInfo(OnSuccess<protocol::GetAccountInfoResult> onSuccess, OnError onError) {
    Call<protocol::GetAccountInfoResult>("GetAccountInfo", nlohmann::json::object(), std::move(onSuccess),
                                         std::move(onError));
}

void PlayFabClient::UpdateUserTitleDisplayName(const std::string& displayName,
                                               OnSuccess<protocol::DisplayNameRecord> onSuccess, OnError onError) {
    Call<protocol::DisplayNameRecord>("UpdateUserTitleDisplayName", nlohmann::json{{"DisplayName", displayName}},
                                      std::move(onSuccess), std::move(onError));
}

// Forgets the session locally: no request is sent and no event is raised.
void PlayFabClient::Logout() {
    _sessionTicket.clear();
    _playFabId.clear();
}

void PlayFabClient::Send(const std::string& operation, nlohmann::json body, OnData onData, OnError onError) {
    // The ticket is copied at the moment of sending, so a later Logout or login does not change a
    // call already handed to the transport.
    BackendCall call{operation, body.dump(), _sessionTicket};
    // The handler captures this and runs later, so it is wrapped by _guard, which ties it to the
    // client's lifetime.
    _transport.Send(std::move(call), _guard.Guard([this, operation, onData = std::move(onData),
                                                   onError = std::move(onError)](const BackendReply& reply) {
        HandleReply(operation, reply, onData, onError);
    }));
}

// Checks run from the outside in: was there an answer, is it a JSON object, does it report
// success, can the data be read. Each failed check ends in fail, which logs the error when the
// caller gave no error handler.
void PlayFabClient::HandleReply(const std::string& operation, const BackendReply& reply, const OnData& onData,
                                const OnError& onError) {
    auto fail = [&](const PlayFabError& error) {
        if (onError) {
            onError(error);
        } else {
            Log::Error("PlayFabClient", error.GenerateErrorReport(operation));
        }
    };
    if (reply.HttpStatus == 0) {
        SetReachable(false);
        fail(NoAnswer(reply));
        return;
    }
    // A 404 or 429 still shows a working backend; a 503 counts as unreachable. This is set before
    // the handlers run, so they see the new state.
    SetReachable(reply.HttpStatus < 500);
    // The last argument turns parse exceptions off: malformed text gives a discarded value, tested
    // next.
    const auto body = nlohmann::json::parse(reply.Body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        PlayFabError error;
        error.HttpCode = reply.HttpStatus;
        error.Error = "InvalidResponse";
        error.ErrorMessage = "the backend's answer is not a JSON object";
        fail(error);
        return;
    }
    const auto codeField = body.find("code");
    const int code = codeField != body.end() && codeField->is_number_integer() ? codeField->get<int>() : reply.HttpStatus;
    // Both codes must be 200: an HTTP 200 whose body says code 400 is an error. A missing or
    // non-integer code falls back to the HTTP status, so such a reply passes if that is 200 and
    // "data" exists.
    if (reply.HttpStatus != 200 || code != 200 || !body.contains("data")) {
        fail(FromEnvelope(reply, body));
        return;
    }
    try {
        // onData converts the JSON to the typed result, and a missing or mistyped field throws
        // there. The catch turns this into an InvalidResponse error, with the library's message
        // naming the cause.
        onData(body.at("data"));
    } catch (const nlohmann::json::exception& e) {
        PlayFabError error;
        error.HttpCode = reply.HttpStatus;
        error.Error = "InvalidResponse";
        error.ErrorMessage = e.what();
        fail(error);
    }
}

void PlayFabClient::SetReachable(bool reachable) {
    // The event is raised on changes only. As _reachable starts true, a first good answer raises
    // nothing, while a first failure does.
    if (_reachable != reachable) {
        _reachable = reachable;
        _reachabilityChanged.Invoke(reachable);
    }
}

} // namespace twinspot
