#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/assets/AssetDecoders.h"
#include "engine/assets/AssetOperation.h"

namespace twinspot {

class AssetWorkers;
class MainThreadQueue;

enum class AssetCacheStatus {
    Missing, // the address names nothing in the content folder
    OnDevice, // present in the content folder, not loaded
    Loading, // a load is under way
    Loaded, // loaded and held by at least one handle
};

// Assets by address from the content folder. A load hands out a shared handle: every request for the
// same address and type while the handle is alive gets that same handle (and the file is decoded only
// once); each request counts as a reference and is given back with Release. Asynchronous loads are read
// and decoded on worker threads and finished on the main thread when the frame loop drains the
// main-thread queue, in the order they were asked for (whichever worker ends first), so that a run sees
// its loads arrive in the same order on any machine; synchronous loads finish before returning. An address that names nothing, escapes
// the content folder or does not decode ends with an empty result and one log line.
// Main thread only; the main-thread queue must outlive this object.
class Addressables {
public:
    static constexpr std::string_view DEFAULT_CONTENT_ROOT = "build/content";
    static constexpr std::size_t DEFAULT_WORKERS = 2;

    // Sprites (images, atlas entries), half-size sprites and text assets decode out of the box.
    Addressables(std::filesystem::path contentRoot, MainThreadQueue& mainThread,
                 std::size_t workerCount = DEFAULT_WORKERS);
    ~Addressables();
    Addressables(const Addressables&) = delete;
    Addressables& operator=(const Addressables&) = delete;

    template <class T>
    void RegisterDecoder(AssetDecoder decoder) {
        _decoders[std::type_index(typeid(T))] = std::move(decoder);
    }

    template <class T>
    AssetHandle LoadAssetAsync(std::string_view address) {
        return Load(address, std::type_index(typeid(T)), true);
    }
    template <class T>
    AssetHandle LoadAsset(std::string_view address) {
        return Load(address, std::type_index(typeid(T)), false);
    }

    // Gives back one reference; the last one drops the loaded object and invalidates the handle.
    // Releasing a handle that holds no reference any more is logged and ignored.
    void Release(const AssetHandle& handle);

    AssetCacheStatus GetCacheStatus(std::string_view address) const;
    // How many references the handle's load holds (0 once fully released).
    int ReferenceCount(const AssetHandle& handle) const;
    // How many loads are alive (each address and type counts once).
    std::size_t LiveCount() const;
    const std::filesystem::path& ContentRoot() const { return _contentRoot; }
    // Blocks until every asynchronous load under way has been decoded and posted to the main-thread
    // queue (headless runs only: the interactive game never waits on a decode).
    void WaitForDecodes();

private:
    struct Entry {
        AssetHandle handle;
        int references = 0;
    };

    AssetHandle Load(std::string_view address, std::type_index type, bool async);
    const Entry* FindEntry(const AssetHandle& handle) const;
    AssetDecoder DecoderFor(std::type_index type, std::string& error) const;

    std::filesystem::path _contentRoot;
    MainThreadQueue& _mainThread;
    std::map<std::type_index, AssetDecoder> _decoders;
    // By address, then by the type it was loaded as.
    std::map<std::string, std::map<std::type_index, Entry>, std::less<>> _entries;
    // Last: the threads stop before anything they could touch goes away.
    // Asynchronous loads not finished yet, oldest first; shared with the work posted to the main thread,
    // which may outlive this object.
    using InFlight = std::deque<std::weak_ptr<AssetOperation>>;
    std::shared_ptr<InFlight> _inFlight = std::make_shared<InFlight>();
    // Finishes the oldest loads whose decode has ended, stopping at the first one still decoding.
    static void FinishInOrder(InFlight& inFlight);
    std::unique_ptr<AssetWorkers> _workers;
};

} // namespace twinspot
