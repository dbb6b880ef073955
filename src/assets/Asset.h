/*
 * Loads one object through a loader made for that load and keeps the result until Unload. Both
 * ways of loading end in Finish, which stores the object and the store's handle and then calls the
 * listeners. Inject has to come first, since the loader is injected from the container and Unload
 * gives the handle back to the store.
 */
#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "assets/IAsset.h"
#include "assets/Loader.h"
#include "core/di/Container.h"
#include "core/events/Event.h"
#include "engine/assets/Addressables.h"

namespace twinspot {

// The shared handle of one address loaded as a T. Must be owned by a std::shared_ptr (the asset manager
// makes them so): an asynchronous load finishes only for a handle that is still alive.
template <class T>
class Asset final : public IAsset, public std::enable_shared_from_this<Asset<T>> {
public:
    void Inject(Container& container) override {
        _diContainer = &container;
        _store = container.Resolve<Addressables>().get();
    }

    const std::shared_ptr<void>& Object() const override { return _object; }
    std::type_index ObjectType() const override { return typeid(T); }
    LoadingStatus Status() const override { return _status; }
    const std::string& Path() const override { return _path; }
    const AssetHandle& StoreHandle() const override { return _handle; }

    void AddListener(LoadedListener onLoaded) override {
        if (_status == LoadingStatus::Success) {
            onLoaded(*this);
            return;
        }
        _loaded.Add(std::move(onLoaded)).Release();
    }

    void LoadAsync(const std::string& path, Storage storage) override {
        _storage = storage;
        _path = path;
        _loader = MakeLoader();
        _status = LoadingStatus::InProgress;
        // _loader is already set here, because the callback ignores a load without one; that is
        // also how a completion arriving after Unload is dropped.
        _loader->RunAsync(path, storage, [weak = this->weak_from_this()] {
            if (auto self = std::static_pointer_cast<Asset>(weak.lock()); self && self->_loader) {
                // Finish clears _loader, so this copy keeps the loader alive until the call is
                // over.
                const auto loader = self->_loader;
                self->Finish(*loader);
            }
        });
    }

    IAsset& Load(const std::string& path, Storage storage) override {
        _storage = storage;
        _path = path;
        auto loader = MakeLoader();
        loader->Run(path, storage);
        Finish(*loader);
        return *this;
    }

    // Listeners still waiting are dropped without a call, and a second Unload does nothing, so the
    // store handle is released once.
    void Unload() override {
        if (_unloaded) {
            return;
        }
        _unloaded = true;
        _status = LoadingStatus::NotStarted;
        if (_loader) {
            _loader->Abandon();
            _loader = nullptr;
        }
        _loaded.Clear();
        _object = nullptr;
        if (_handle) {
            _store->Release(_handle);
            _handle = nullptr;
        }
    }

private:
    std::shared_ptr<Loader<T>> MakeLoader() {
        auto loader = std::make_shared<Loader<T>>();
        _diContainer->Inject(*loader);
        return loader;
    }

    void Finish(Loader<T>& loader) {
        // The state is complete before the listeners run: they can read the object and handle, and
        // one added meanwhile is called at once. Success means that the load ended; the object can
        // still be empty.
        _status = LoadingStatus::Success;
        _object = loader.Result();
        _handle = loader.TakeHandle();
        _loader = nullptr;
        _loaded.Invoke(*this);
        _loaded.Clear();
    }

    bool _unloaded = false;
    std::shared_ptr<Loader<T>> _loader;
    Storage _storage = Storage::Addressable;
    Container* _diContainer = nullptr;
    Addressables* _store = nullptr;
    Event<IAsset&> _loaded;
    std::shared_ptr<void> _object;
    LoadingStatus _status = LoadingStatus::NotStarted;
    std::string _path;
    AssetHandle _handle;
};

} // namespace twinspot
