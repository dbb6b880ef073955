/*
 * Ties sign-in results and ConnectionErrorSignal to one error view, and the view's retry and
 * reload events back to the start-up. _closeCallback holds the work to resume, and
 * _retryAfterLogin says whether the next successful sign-in may run it. Nothing reacts before
 * Start, and the subscriptions last until Dispose, which the destructor also calls.
 */
#include "startup/ConnectionHandler.h"

#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "platform/reachability/IReachability.h"
#include "services/backend/PlayFabLogin.h"

namespace twinspot {

ConnectionHandler::ConnectionHandler(Dependencies dependencies) : _dependencies(std::move(dependencies)) {}

ConnectionHandler::~ConnectionHandler() { Dispose(); }

void ConnectionHandler::Start() {
    // A non-empty list means the handlers are attached, so a second Start adds no duplicates.
    if (!_connections.Empty()) {
        return;
    }
    _connections.Add(_dependencies.login.PlayFabLoginFailed().Add(this, &ConnectionHandler::OnLoginFailed));
    _connections.Add(_dependencies.login.PlayFabLogged().Add(this, &ConnectionHandler::OnLogged));
    _connections.Add(_dependencies.signalBus.Subscribe<ConnectionErrorSignal>(this, &ConnectionHandler::OnConnectionError));
    _connections.Add(_dependencies.view.OnRetry().Add(this, &ConnectionHandler::Retry));
    _connections.Add(_dependencies.view.OnReload().Add(this, &ConnectionHandler::Reload));
}

void ConnectionHandler::Dispose() {
    if (IsDisposed()) {
        return;
    }
    _connections.Clear();
    DisposableObject::Dispose();
}

void ConnectionHandler::Show() {
    Log::Info("ConnectionHandler", "connection error shown");
    _dependencies.view.Show(_dependencies.texts ? _dependencies.texts() : UIConnectionErrorView::Texts{});
}

void ConnectionHandler::OnConnectionError(const ConnectionErrorSignal& signal) {
    _closeCallback = signal.closeCallback;
    // A pending retry is cancelled, or a later sign-in would run the new callback while the error
    // is still shown.
    _retryAfterLogin = false;
    Show();
}

void ConnectionHandler::OnLoginFailed() {
    _retryAfterLogin = false;
    Show();
}

void ConnectionHandler::OnLogged() {
    if (!_retryAfterLogin) {
        return;
    }
    _retryAfterLogin = false;
    // The member is emptied before the call, so a callback that raises another connection error
    // can store its successor without losing it.
    if (auto callback = std::exchange(_closeCallback, {})) {
        callback();
    }
}

void ConnectionHandler::Retry() {
    _dependencies.view.Hide();
    if (!_dependencies.login.IsLogged() || !_dependencies.reachability.IsOnline()) {
        Log::Info("ConnectionHandler", "retry: signing in again");
        // Set before the login's Reload, so a sign-in that completes inside that call still finds
        // the retry pending.
        _retryAfterLogin = true;
        _dependencies.login.Reload();
        return;
    }
    if (auto callback = std::exchange(_closeCallback, {})) {
        callback();
    }
}

void ConnectionHandler::Reload() {
    _dependencies.view.Hide();
    _closeCallback = {};
    _retryAfterLogin = false;
    Log::Info("ConnectionHandler", "reload: the start-up runs again");
    if (_dependencies.reload) {
        _dependencies.reload();
    }
}

} // namespace twinspot
