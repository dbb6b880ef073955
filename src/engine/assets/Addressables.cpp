/*
 * Keeps one shared operation and a reference count for each address and type, and gets it decoded.
 * Load creates the entry and its job; a synchronous load completes on the spot, while an
 * asynchronous one goes to the workers, whose completion callback posts to the main-thread queue,
 * where FinishInOrder completes it. The entries are therefore touched on the main thread alone. A
 * refused request still gets an ordinary handle, backed by a decoder that only fails, so callers
 * have one path for every outcome.
 */
#include "engine/assets/Addressables.h"

#include "core/log/Log.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/assets/AssetWorkers.h"
#include "engine/assets/DecodeJob.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Sprite.h"

namespace twinspot {
namespace {

constexpr std::string_view LOG_NAME = "Addressables";

// The decoder that turns every failure into its recorded reason, for addresses refused before any
// file is touched.
AssetDecoder Refusal(std::string reason) {
    return [reason = std::move(reason)](const AssetSource&, std::atomic<float>&, std::string& error) {
        error = reason;
        return std::shared_ptr<void>();
    };
}

} // namespace

Addressables::Addressables(std::filesystem::path contentRoot, MainThreadQueue& mainThread, std::size_t workerCount)
    : _contentRoot(std::move(contentRoot)), _mainThread(mainThread) {
    // Registering assigns into the map, so a later decoder for the same type replaces one of
    // these.
    RegisterDecoder<Sprite>(AssetDecoders::DecodeSprite);
    RegisterDecoder<HalfSizeSprite>(AssetDecoders::DecodeHalfSizeSprite);
    RegisterDecoder<TextAsset>(AssetDecoders::DecodeText);
    std::error_code status;
    if (!std::filesystem::is_directory(_contentRoot, status)) {
        Log::Warning(LOG_NAME, "The content folder " + _contentRoot.string() + " does not exist; every load will be empty");
    }
    // At least one thread is needed, or asynchronous jobs would never run.
    _workers = std::make_unique<AssetWorkers>(workerCount == 0 ? 1 : workerCount);
}

void Addressables::FinishInOrder(InFlight& inFlight) {
    while (!inFlight.empty()) {
        // Released loads may have expired, and a synchronous request may already have completed
        // others; both kinds are just dropped from the front.
        const auto operation = inFlight.front().lock();
        if (operation != nullptr && !operation->IsDone()) {
            if (!operation->IsDecoded()) {
                // With A and B asked for in that order and B decoded first, B's call stops here at
                // A. Once A is decoded, its call finishes A and then B.
                return;
            }
            // The local pointer keeps the operation alive through this call even if its last other
            // owner lets go.
            operation->Finish();
        }
        inFlight.pop_front();
    }
}

Addressables::~Addressables() {
    // The workers go first, while everything their jobs refer to still exists. Callers may hold
    // handles longer than this object lives, so each is then invalidated.
    _workers.reset();
    for (auto& [address, byType] : _entries) {
        for (auto& [type, entry] : byType) {
            entry.handle->Invalidate();
        }
    }
}

AssetDecoder Addressables::DecoderFor(std::type_index type, std::string& error) const {
    const auto found = _decoders.find(type);
    if (found == _decoders.end()) {
        error = std::string("no decoder for the type ") + type.name();
        // The empty decoder tells Load that none was found.
        return {};
    }
    return found->second;
}

void Addressables::WaitForDecodes() {
    _workers->WaitIdle();
}

AssetHandle Addressables::Load(std::string_view address, std::type_index type, bool async) {
    auto& byType = _entries[std::string(address)];
    if (const auto found = byType.find(type); found != byType.end()) {
        ++found->second.references;
        // A synchronous request can join an asynchronous load still under way. It waits here,
        // ahead of its turn, and FinishInOrder later skips the finished operation.
        if (!async) {
            found->second.handle->WaitForCompletion();
        }
        return found->second.handle;
    }

    std::string error;
    AssetSource source{_contentRoot, {}, std::string(address)};
    AssetDecoder decoder = DecoderFor(type, error);
    if (decoder) {
        if (auto location = AssetAddress::Resolve(_contentRoot, address, error)) {
            source.location = std::move(*location);
        } else {
            // The job is built all the same, and running it yields the recorded reason without
            // opening a file.
            decoder = Refusal("refused address: " + error);
        }
    } else {
        decoder = Refusal(error);
    }

    auto job = std::make_shared<DecodeJob>(std::move(source), std::move(decoder));
    auto handle = std::make_shared<AssetOperation>(std::string(address), type, job);
    byType.emplace(type, Entry{handle, 1});
    if (async) {
        // Queued before the job is submitted, so the list follows the order of requests and the
        // posted work finds this load in it.
        _inFlight->push_back(handle);
        std::weak_ptr<InFlight> inFlight = _inFlight;
        // Captures the queue and a weak pointer to the list, not this object: the posted work may
        // run after the object is gone, and then the lock fails and nothing happens.
        _workers->Submit(std::move(job), [queue = &_mainThread, inFlight] {
            queue->Post([inFlight] {
                if (const auto loads = inFlight.lock()) {
                    FinishInOrder(*loads);
                }
            });
        });
    } else {
        handle->WaitForCompletion();
    }
    return handle;
}

const Addressables::Entry* Addressables::FindEntry(const AssetHandle& handle) const {
    if (handle == nullptr) {
        return nullptr;
    }
    const auto address = _entries.find(handle->Address());
    if (address == _entries.end()) {
        return nullptr;
    }
    const auto found = address->second.find(handle->Type());
    // Address and type are not enough: after a full release and a new Load they name a different
    // operation, and an old handle must not match its entry.
    return found != address->second.end() && found->second.handle == handle ? &found->second : nullptr;
}

void Addressables::Release(const AssetHandle& handle) {
    if (handle == nullptr) {
        return;
    }
    if (const auto address = _entries.find(handle->Address()); address != _entries.end()) {
        if (const auto found = address->second.find(handle->Type());
            found != address->second.end() && found->second.handle == handle) {
            if (--found->second.references > 0) {
                return;
            }
            // The entry goes before the handle is invalidated; from here on, a Load of the same
            // address and type starts a fresh decode.
            address->second.erase(found);
            if (address->second.empty()) {
                _entries.erase(address);
            }
            handle->Invalidate();
            return;
        }
    }
    Log::Warning(LOG_NAME, "Release of '" + handle->Address() + "', which holds no reference any more");
}

AssetCacheStatus Addressables::GetCacheStatus(std::string_view address) const {
    if (const auto found = _entries.find(address); found != _entries.end()) {
        bool loading = false;
        for (const auto& [type, entry] : found->second) {
            // One loaded type is enough to report Loaded, even while another type is still
            // loading. Loads that ended empty count as neither, so the answer then comes from the
            // disk check below.
            if (entry.handle->IsDone() && entry.handle->HasResult()) {
                return AssetCacheStatus::Loaded;
            }
            loading = loading || !entry.handle->IsDone();
        }
        if (loading) {
            return AssetCacheStatus::Loading;
        }
    }
    std::string error;
    const auto location = AssetAddress::Resolve(_contentRoot, address, error);
    std::error_code status;
    const bool present = location && std::filesystem::is_regular_file(location->file, status) &&
                         AssetAddress::StaysInside(_contentRoot, location->file);
    return present ? AssetCacheStatus::OnDevice : AssetCacheStatus::Missing;
}

int Addressables::ReferenceCount(const AssetHandle& handle) const {
    const Entry* entry = FindEntry(handle);
    return entry ? entry->references : 0;
}

std::size_t Addressables::LiveCount() const {
    std::size_t count = 0;
    for (const auto& [address, byType] : _entries) {
        // An address loaded both as a Sprite and as a TextAsset adds 2.
        count += byType.size();
    }
    return count;
}

} // namespace twinspot
