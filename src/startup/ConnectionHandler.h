#pragma once

#include <functional>

#include "core/events/Connection.h"
#include "core/lifetime/DisposableObject.h"
#include "ui/connection/UIConnectionErrorView.h"

namespace twinspot {

class IReachability;
class PlayFabLogin;
class SignalBus;
struct ConnectionErrorSignal;

// Shows the connection-error view when the backend sign-in fails and on ConnectionErrorSignal, keeping
// the signal's callback. Retry hides the view and runs the kept callback; while the backend is not signed
// in or not reachable it signs in again first and runs the callback only once that succeeds (a failure shows the view
// again, callback kept), so that Retry works as soon as the cause is gone. Reload hides the view and
// restarts the whole start-up. Lives as long as the application; the view, the bus and the sign-in must
// outlive it.
class ConnectionHandler final : public DisposableObject {
public:
    struct Dependencies {
        SignalBus& signalBus;
        PlayFabLogin& login;
        const IReachability& reachability;
        UIConnectionErrorView& view;
        // The view's texts in the player's current language, read each time it is shown.
        std::function<UIConnectionErrorView::Texts()> texts;
        // Goes back to the loading scene and runs the start-up again.
        std::function<void()> reload;
    };

    explicit ConnectionHandler(Dependencies dependencies);
    ~ConnectionHandler() override;

    void Start();
    void Retry();
    void Reload();
    bool IsShown() const { return _dependencies.view.IsShown(); }

    void Dispose() override;

private:
    void Show();
    void OnConnectionError(const ConnectionErrorSignal& signal);
    void OnLoginFailed();
    void OnLogged();

    Dependencies _dependencies;
    std::function<void()> _closeCallback;
    // A Retry that signs in again before it runs the callback.
    bool _retryAfterLogin = false;
    ConnectionList _connections;
};

} // namespace twinspot
