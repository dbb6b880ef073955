#pragma once

#include <functional>
#include <memory>
#include <string>

#include "assets/Storage.h"
#include "assets/StorageError.h"
#include "core/di/Container.h"
#include "core/events/Connection.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"

namespace twinspot {

// Loads one T from the addressable store or the built-in resources, at once or in the background.
// Holds the store's handle of the load; whoever takes the result takes the handle with it (Handle),
// and Abandon gives it back when nobody will. A background load is told of its end by the store's own
// completion call on the main thread, in the store's order: no routine or future per load, which at
// thousands of loads (the picture descriptions at start-up) is most of what loading costs the main thread.
template <class T>
class Loader final : public std::enable_shared_from_this<Loader<T>> {
public:
    void Inject(Container& container) {
        _store = container.Resolve<Addressables>().get();
        _resources = container.TryResolve<Resources>().get();
    }

    // Starts the load and calls `loaded` when it has ended (at once when it already has), unless the
    // loader is abandoned or started again first.
    void RunAsync(const std::string& path, Storage storage, std::function<void()> loaded) {
        CheckStorage(storage);
        Abandon();
        _path = path;
        const AssetHandle handle = Start(storage, true);
        _handle = handle;
        if (handle == nullptr || handle->IsDone()) {
            Finish(handle);
            loaded();
            return;
        }
        _waiting = handle->AddCompletedListener(
            [weak = this->weak_from_this(), loaded = std::move(loaded)](AssetOperation& operation) {
                const auto self = weak.lock();
                if (self && self->_handle.get() == &operation) {
                    self->_waiting.Release();
                    self->Finish(self->_handle);
                    loaded();
                }
            });
    }

    // Loads on the spot and returns the result (empty when nothing was found).
    std::shared_ptr<T> Run(const std::string& path, Storage storage) {
        CheckStorage(storage);
        Abandon();
        _path = path;
        Finish(Start(storage, false));
        return _result;
    }

    // Stops waiting and gives the store's handle back, unless the result was handed on.
    void Abandon() {
        _waiting.Disconnect();
        if (_handle && _store) {
            _store->Release(_handle);
        }
        _handle = nullptr;
        _loaded = false;
        _result = nullptr;
    }

    // The store's handle of the finished load, handed over to the caller.
    AssetHandle TakeHandle() { return std::move(_handle); }

    const std::shared_ptr<T>& Result() const { return _result; }
    bool Loaded() const { return _loaded; }
    const std::string& Path() const { return _path; }

private:
    AssetHandle Start(Storage storage, bool async) {
        if (storage == Storage::Resources && _resources) {
            return async ? _resources->LoadAsync<T>(_path) : _resources->Load<T>(_path);
        }
        return async ? _store->LoadAssetAsync<T>(_path) : _store->LoadAsset<T>(_path);
    }

    void Finish(const AssetHandle& handle) {
        _handle = handle;
        _result = handle ? handle->Result<T>() : nullptr;
        _loaded = true;
    }

    Addressables* _store = nullptr;
    Resources* _resources = nullptr;
    std::string _path;
    AssetHandle _handle;
    Connection _waiting;
    std::shared_ptr<T> _result;
    bool _loaded = false;
};

} // namespace twinspot
