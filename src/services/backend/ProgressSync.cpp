/*
 * Joins the local player record with the one saved for a linked social account, then keeps the
 * saved one up to date. OnLinked loads the saved record, merges, adopts the result and sends it
 * back. From then on a dirty signal posts one task to the main-thread queue, and that task calls
 * Send. The flags _linked, _posted, _sending and _queued hold the whole state of this path.
 */
#include "services/backend/ProgressSync.h"

#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "engine/app/MainThreadQueue.h"
#include "platform/backend/client/PlayFabClient.h"
#include "protocol/SocialRecords.h"
#include "userdata/PlayerProfile.h"
#include "userdata/data/PlayerDataSerializer.h"
#include "userdata/signals/PlayerProfileDirtySignal.h"

namespace twinspot {
namespace {

constexpr const char* LOG_COMPONENT = "ProgressSync";
constexpr const char* LOAD_OPERATION = "Identity/Progress/Load";
constexpr const char* SAVE_OPERATION = "Identity/Progress/Save";

} // namespace

ProgressSync::ProgressSync(PlayFabClient& client, PlayerProfile& profile, SignalBus& signalBus,
                           MainThreadQueue& mainThread)
    : _client(client), _profile(profile), _signalBus(signalBus), _mainThread(mainThread) {}

void ProgressSync::Start() { _dirty = _signalBus.Subscribe(this, &ProgressSync::OnRecordChanged); }

void ProgressSync::OnLinked(Done done) {
    _client.Call<protocol::ProviderProgressRecord>(
        LOAD_OPERATION, nlohmann::json::object(),
        _guard.Guard([this, done](const protocol::ProviderProgressRecord& saved) {
            auto kept = ProgressMerge::Kept::Local;
            // An account with no saved progress skips the merge; the Send below then stores this
            // device's record as its first.
            if (saved.Progress) {
                const auto merged =
                    ProgressMerge::Merge(PlayerDataSerializer::ToJson(_profile.Data()), *saved.Progress);
                // Returning before _linked is set keeps this device from sending its record over a
                // saved one that could not be merged.
                if (!merged.error.empty()) {
                    Log::Error(LOG_COMPONENT, merged.error);
                    done(kept, merged.error);
                    return;
                }
                kept = merged.kept;
                Adopt(merged.json);
                Log::Info(LOG_COMPONENT, kept == ProgressMerge::Kept::Remote
                                             ? "the saved progress of the account is ahead: it is taken over"
                                             : "this device's progress is kept");
            }
            // Set after Adopt, so that a dirty signal raised while the record is being replaced
            // posts no send. The Send below serialises the profile, so it too has to follow Adopt.
            _linked = true;
            Send();
            done(kept, "");
        }),
        _guard.Guard([done](const PlayFabError& error) {
            const auto report = error.GenerateErrorReport(LOAD_OPERATION);
            Log::Error(LOG_COMPONENT, report);
            done(ProgressMerge::Kept::Local, report);
        }));
}

void ProgressSync::Adopt(const std::string& json) {
    PlayerData kept;
    std::string error;
    if (!PlayerDataSerializer::FromJson(json, kept, error)) {
        Log::Error(LOG_COMPONENT, "the merged record cannot be read: " + error);
        return;
    }
    // The profile stamps its record with the running version on save; the kept record gets the same stamp,
    // so that loading it is not taken for a file of another version.
    _profile.Save();
    const auto written = kept.Save(_profile.SaveFilePath(), _profile.Data().Version.value_or(""));
    if (!written) {
        Log::Error(LOG_COMPONENT, "the merged record cannot be saved: " + written.error);
        return;
    }
    // Reading the written file back is what puts the kept record into the profile.
    _profile.Load();
}

void ProgressSync::OnRecordChanged(const PlayerProfileDirtySignal&) {
    if (!_linked || _posted) {
        return;
    }
    // Every change of a frame goes in one send.
    _posted = true;
    _mainThread.Post(_guard.Guard([this] {
        _posted = false;
        // The link may have been dropped between the post and this run.
        if (_linked) {
            Send();
        }
    }));
}

void ProgressSync::Send() {
    // Changes during a running send are folded into one: three calls meanwhile set the same flag,
    // and a single further send carries the record as it is by then.
    if (_sending) {
        _queued = true;
        return;
    }
    _sending = true;
    _queued = false;
    // Runs after a success and a failure alike. It holds a plain pointer to this object, so it
    // must be called from guarded replies, as below. A failed send is not repeated by itself; the
    // next change sends the whole record.
    auto finished = [this] {
        _sending = false;
        // Read before the flag is cleared. _sending is already false here, otherwise the nested
        // Send would just queue itself again.
        const bool again = _queued && _linked;
        _queued = false;
        if (again) {
            Send();
        }
    };
    _client.Call<nlohmann::json>(
        SAVE_OPERATION, protocol::ProviderProgressRecord{PlayerDataSerializer::ToJson(_profile.Data())},
        _guard.Guard([finished](const nlohmann::json&) { finished(); }),
        _guard.Guard([finished](const PlayFabError& error) {
            Log::Error(LOG_COMPONENT, error.GenerateErrorReport(SAVE_OPERATION));
            finished();
        }));
}

} // namespace twinspot
