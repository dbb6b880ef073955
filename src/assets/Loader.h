#pragma once

#include <memory>
#include <string>

#include "assets/Storage.h"
#include "assets/StorageError.h"
#include "assets/WaitOperationFuture.h"
#include "core/di/Container.h"
#include "core/routines/Routine.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"

namespace twinspot {

// Loads one T from the addressable store or the built-in resources, at once or as a stepped routine.
// Holds the store's handle of the load; whoever takes the result takes the handle with it (Handle),
// and Abandon gives it back when nobody will. Owned by a std::shared_ptr while a routine runs.
template <class T>
class Loader final : public std::enable_shared_from_this<Loader<T>> {
public:
    void Inject(Container& container) {
        _store = container.Resolve<Addressables>().get();
        _resources = container.TryResolve<Resources>().get();
    }

    // A stepped routine: starts the load and waits until it has ended.
    Routine RunAsync(const std::string& path, Storage storage) {
        CheckStorage(storage);
        Abandon();
        _path = path;
        return Drive(this->shared_from_this(), storage);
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
    static Routine Drive(std::shared_ptr<Loader> self, Storage storage) {
        AssetHandle handle = self->Start(storage, true);
        self->_handle = handle;
        if (handle && !handle->IsDone()) {
            const auto wait = std::make_shared<WaitOperationFuture>();
            wait->Initialize(handle).Run();
            co_yield *wait;
        }
        if (self->_handle == handle) {
            self->Finish(handle);
        }
    }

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
    std::shared_ptr<T> _result;
    bool _loaded = false;
};

} // namespace twinspot
