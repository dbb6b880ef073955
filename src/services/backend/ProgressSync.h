#pragma once

#include <functional>
#include <string>

#include "core/events/Connection.h"
#include "core/lifetime/AliveGuard.h"
#include "services/backend/ProgressMerge.h"

namespace twinspot {

class MainThreadQueue;
class PlayFabClient;
class PlayerProfile;
class SignalBus;
struct PlayerProfileDirtySignal;

// Keeps the player record of a device whose backend account is linked to a social account in step with the
// record saved for that social account, so that progress follows the player to another device. On linking,
// the saved record is fetched and merged with this device's (ProgressMerge), the kept record replaces the
// local one and is saved back; while linked, every change of the record is sent, at most one send at a time.
class ProgressSync {
public:
    // An empty error means success.
    using Done = std::function<void(ProgressMerge::Kept kept, const std::string& error)>;

    ProgressSync(PlayFabClient& client, PlayerProfile& profile, SignalBus& signalBus, MainThreadQueue& mainThread);
    ProgressSync(const ProgressSync&) = delete;
    ProgressSync& operator=(const ProgressSync&) = delete;

    void Start();
    void OnLinked(Done done);
    void OnUnlinked() { _linked = false; }
    bool IsLinked() const { return _linked; }
    // A send is running or waiting.
    bool IsSending() const { return _posted || _sending || _queued; }

private:
    void OnRecordChanged(const PlayerProfileDirtySignal&);
    void Adopt(const std::string& json);
    void Send();

    PlayFabClient& _client;
    PlayerProfile& _profile;
    SignalBus& _signalBus;
    MainThreadQueue& _mainThread;
    bool _linked = false;
    bool _sending = false;
    bool _queued = false;
    bool _posted = false;
    AliveGuard _guard;
    Connection _dirty;
};

} // namespace twinspot
